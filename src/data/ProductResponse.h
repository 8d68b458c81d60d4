#pragma once

#include "data/ApiProduct.h"
#include "data/DecodingError.h"

#include <QByteArray>

#include <variant>

namespace ostrel {

/// A decoded Open Food Facts product answer. `status` is 1 when the product
/// exists; for any other status `product` holds only the top-level "code".
struct ProductResponse
{
    qint64 status = 0;
    ApiProduct product;

    /// Decodes an answer body. Fails only when the body is not a JSON object,
    /// "status" is not an integer (or a text holding one), or, for status 1,
    /// "product" or its "nutriments" is not an object. Never crashes or hangs,
    /// whatever the bytes.
    [[nodiscard]] static std::variant<ProductResponse, DecodingError> decode(const QByteArray &body);

    friend bool operator==(const ProductResponse &, const ProductResponse &) = default;
};

} // namespace ostrel
