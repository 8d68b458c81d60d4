#pragma once

#include "data/ProductResponse.h"

#include <QString>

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
        /// HTTP 404 whose body is a product answer with a status other than 1: the database's own way of saying
        /// that it does not hold the code. Its console line is that of any error status.
        notFoundByErrorStatus,
        transportError, ///< no answer came: refused connection, unknown host, time-out, broken transfer
        unknownError, ///< an HTTP status outside 2xx, no body, or a body over the size limit
        decodingError, ///< the body could not be decoded as a product answer
    };

    Kind kind = Kind::unknownError;
    std::optional<ProductResponse> response; ///< set for `found` only
};

/// Why a barcode lookup ended without a product, as far as the lookup can tell: the database does not hold
/// the code, or the lookup itself could not be done. A user must not take a failed lookup for a product the
/// database lacks.
enum class LookupFailure
{
    notFound, ///< the database answered that it does not hold the code, or the code is not one at all
    offline, ///< there is no network, and the code is not among the stored products
    /// The database could not be reached: the connection was refused, the host was not found, the request
    /// timed out or broke off, or no request address could be formed.
    unreachable,
    /// The database answered with an error: an HTTP error status, or an answer that is empty, too large or
    /// cannot be read as a product answer.
    errorAnswer,
};

/// How a barcode lookup of the product view model ended.
struct LookupResult
{
    /// Why it failed; absent on success.
    std::optional<LookupFailure> failure;
    /// Set exactly on failure: what happened, in the user's language, for the console. It follows from
    /// `failure`: "product_not_found" for notFound, else the pop-up's own message for the cause
    /// ("lookup_failed_offline", "lookup_failed_unreachable", "lookup_failed_error_answer").
    std::optional<QString> message;

    [[nodiscard]] bool success() const { return !failure.has_value(); }
};

} // namespace ostrel
