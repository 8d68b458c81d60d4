#pragma once

#include "data/Product.h"
#include "data/ProductLookupOutcome.h"

#include <QString>

#include <functional>
#include <optional>

namespace ostrel {

/// What the scan tab's flow needs of the product lookup: look a code up, keep an ingredient scan as a product,
/// read the most recent scan and the history, and raise the not-found pop-up with what it tells. The application's is
/// ProductViewModelLookup; tests give a fake that answers later, out of order or at once.
///
/// Main thread only: completions are called on the main thread, before the call returns or later.
class ScanLookup
{
public:
    /// On failure, its cause and a message already in the user's language.
    using LookupCompletion = std::function<void(const LookupResult &result)>;
    /// The product the save made (null when it made none).
    using SaveCompletion = std::function<void(Product *product)>;

    virtual ~ScanLookup() = default;

    /// Looks code up; on success the code's new history entry becomes the most recent scan. completion is
    /// called once.
    virtual void fetchProduct(const QString &code, LookupCompletion completion) = 0;
    /// Keeps text as the ingredients of a product of its own under code (absent: no code), which becomes the
    /// most recent scan. completion is called once.
    virtual void saveIngredientScan(const std::optional<QString> &code, const QString &text, SaveCompletion completion)
        = 0;
    /// The product of the most recent scan; null when there is none or it has no product.
    [[nodiscard]] virtual Product *mostRecentProduct() const = 0;
    /// Whether the scan history holds no entry.
    [[nodiscard]] virtual bool isHistoryEmpty() const = 0;
    /// Shows the not-found pop-up telling of cause: a product the database does not hold, or why the lookup
    /// could not be done.
    virtual void showPopup(LookupFailure cause) = 0;
};

} // namespace ostrel
