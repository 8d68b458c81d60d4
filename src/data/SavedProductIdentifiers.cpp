/*
 * Turns a product into a shopping-list identifier and reads, writes and toggles the stored text
 * that holds the list. A toggle decodes the stored JSON text into a set, flips one identifier and
 * encodes the set again in sorted order, so the same set always gives the same text; the caller
 * stores the returned text.
 */
#include "data/SavedProductIdentifiers.h"

#include "data/Product.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringList>

#include <algorithm>

namespace ostrel {

QString savedProductIdentifier(const std::optional<QString> &code, const QString &objectUri)
{
    // A code made only of whitespace counts as no code: " ABC " becomes "barcode:abc", while "  "
    // falls through to the object form.
    if (code) {
        const QString trimmed = code->trimmed();
        if (!trimmed.isEmpty())
            return QStringLiteral("barcode:") + trimmed.toLower();
    }
    return QStringLiteral("object:") + objectUri;
}

QString savedProductIdentifier(const Product &product)
{
    // The permanent identifier is fixed when the record is created, so the saved form never changes at save.
    return savedProductIdentifier(product.code(), product.objectIdentifier());
}

QSet<QString> decodeSavedProductIdentifiers(const QString &stored)
{
    QSet<QString> identifiers;
    if (stored.isEmpty())
        return identifiers;
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8(), &error);
    // A parse error, or a JSON object or number instead of an array, yields the empty set.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return identifiers;
    const QJsonArray array = document.array();
    for (const QJsonValue &value : array) {
        // One foreign element makes the whole text unreadable, as for any other
        // malformed text: the list is not partly trusted.
        if (!value.isString())
            return {};
        identifiers.insert(value.toString());
    }
    return identifiers;
}

QString encodeSavedProductIdentifiers(const QSet<QString> &identifiers)
{
    // Sorting removes QSet's hash order from the output, so {"b", "a"} always encodes as
    // ["a","b"].
    QStringList sorted(identifiers.cbegin(), identifiers.cend());
    std::sort(sorted.begin(), sorted.end());
    const QByteArray bytes = QJsonDocument(QJsonArray::fromStringList(sorted)).toJson(QJsonDocument::Compact);
    if (bytes.isEmpty())
        return QStringLiteral("[]");
    return QString::fromUtf8(bytes);
}

QString toggleSavedProductIdentifier(const QString &identifier, const QString &stored)
{
    QSet<QString> identifiers = decodeSavedProductIdentifiers(stored);
    // remove returns false when the identifier was absent, and only then is it added, so one call
    // both saves and unsaves.
    if (!identifiers.remove(identifier))
        identifiers.insert(identifier);
    return encodeSavedProductIdentifiers(identifiers);
}

QString toggleSavedProduct(const Product &product, const QString &stored)
{
    return toggleSavedProductIdentifier(savedProductIdentifier(product), stored);
}

} // namespace ostrel
