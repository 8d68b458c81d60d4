#pragma once

#include "data/ProductResponse.h"

#include <optional>

namespace ostrel {

/// What one product request came to, handed to the caller on the main thread.
/// The client has already written the console line of every failure.
struct ProductLookupOutcome
{
    enum class Kind
    {
        found, ///< status 1; `response` holds the product
        notFound, ///< the answer decoded with a status other than 1
        unknownError, ///< transport error, HTTP status outside 2xx, or no body
        decodingError, ///< the body could not be decoded as a product answer
    };

    Kind kind = Kind::unknownError;
    std::optional<ProductResponse> response; ///< set for `found` only
};

} // namespace ostrel
