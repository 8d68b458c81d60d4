/*
 * Decodes a product answer body in a fixed order: JSON parse, top-level object check, status, and,
 * only for status 1, the product object handed to ApiProduct::fromJson. Each failure returns a
 * DecodingError naming its kind, the key path and expected type where known, and a message. The
 * first failure ends decoding.
 */
#include "data/ProductResponse.h"

#include "data/FlexibleDecoding.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

namespace ostrel {

std::variant<ProductResponse, DecodingError> ProductResponse::decode(const QByteArray &body)
{
    // QJsonDocument bounds its nesting depth, so deeply nested input fails
    // with an error instead of exhausting the stack.
    QJsonParseError parseError {};
    // parseError.offset is the position where parsing stopped, and it is reported in the message.
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return DecodingError {
            DecodingError::Kind::dataCorrupted,
            {},
            {},
            QStringLiteral("The given data was not valid JSON: %1 at offset %2.")
                .arg(parseError.errorString())
                .arg(parseError.offset),
        };
    }
    if (!document.isObject()) {
        return DecodingError {
            DecodingError::Kind::typeMismatch,
            {},
            QStringLiteral("ProductResponse"),
            QStringLiteral("Expected an object at the top level but found %1 instead.")
                .arg(document.isArray() ? QStringLiteral("an array") : QStringLiteral("another value")),
        };
    }
    const QJsonObject top = document.object();

    ProductResponse response;
    // decodeStatus accepts the status as an integer or as text holding one. Anything else yields
    // none, which becomes a dataCorrupted error.
    const std::optional<qint64> status = FlexibleDecoding::decodeStatus(top, QStringLiteral("status"));
    if (!status) {
        return DecodingError {
            DecodingError::Kind::dataCorrupted,
            {QStringLiteral("status")},
            QStringLiteral("Int64"),
            QStringLiteral("Expected an integer or a string convertible to an integer."),
        };
    }
    response.status = *status;

    // Example: {"status":0,"code":"123","product":5} decodes to status 0 with product.code "123".
    // A code that cannot be read is left empty.
    if (response.status != 1) {
        // A missing product: "product" is not read at all, however malformed.
        response.product.code = FlexibleDecoding::decodeFlexibleString(top, QStringLiteral("code")).value_or(QString());
        return response;
    }

    // Three checks separate an absent key (keyNotFound), a null value (valueNotFound) and a
    // non-object (typeMismatch), so the error kind tells which case happened.
    const auto productKey = top.constFind(QStringLiteral("product"));
    if (productKey == top.constEnd()) {
        return DecodingError {
            DecodingError::Kind::keyNotFound,
            {QStringLiteral("product")},
            QStringLiteral("ApiProduct"),
            QStringLiteral("No value associated with key \"product\"."),
        };
    }
    const QJsonValue product = productKey.value();
    if (product.isNull()) {
        return DecodingError {
            DecodingError::Kind::valueNotFound,
            {QStringLiteral("product")},
            QStringLiteral("ApiProduct"),
            QStringLiteral("Expected an object for key \"product\" but found null instead."),
        };
    }
    if (!product.isObject()) {
        return DecodingError {
            DecodingError::Kind::typeMismatch,
            {QStringLiteral("product")},
            QStringLiteral("ApiProduct"),
            QStringLiteral("Expected an object for key \"product\" but found %1 instead.")
                .arg(FlexibleDecoding::describeJsonType(product)),
        };
    }
    // Errors from inside the product object, such as a nutriments value that is not an object, are
    // passed on unchanged.
    std::variant<ApiProduct, DecodingError> decoded = ApiProduct::fromJson(product.toObject());
    if (auto *error = std::get_if<DecodingError>(&decoded)) {
        return std::move(*error);
    }
    response.product = std::move(std::get<ApiProduct>(decoded));
    return response;
}

} // namespace ostrel
