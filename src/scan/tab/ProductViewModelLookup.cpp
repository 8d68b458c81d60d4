/*
 * Forwards the scan tab's lookup calls to the product view model while it exists; once the pointer
 * is null, each call does nothing or gives a neutral answer.
 */
#include "scan/tab/ProductViewModelLookup.h"

#include "data/ScannedProduct.h"

namespace ostrel {

ProductViewModelLookup::ProductViewModelLookup(ProductViewModel *model)
    : m_model(model)
{ }

void ProductViewModelLookup::fetchProduct(const QString &code, LookupCompletion completion)
{
    // Without a model the completion is dropped uncalled.
    if (m_model)
        m_model->fetchProduct(code, std::move(completion));
}

void ProductViewModelLookup::saveIngredientScan(
    const std::optional<QString> &code, const QString &text, SaveCompletion completion)
{
    if (m_model)
        m_model->saveIngredientScan(code, text, completion);
}

Product *ProductViewModelLookup::mostRecentProduct() const
{
    if (!m_model)
        return nullptr;
    const ScannedProduct *entry = m_model->mostRecentlyScannedProduct();
    // The products of the latest history entry; null without a model or without any entry.
    return entry ? entry->products() : nullptr;
}

bool ProductViewModelLookup::isHistoryEmpty() const
{
    return m_model && m_model->scannedProducts().isEmpty();
}

void ProductViewModelLookup::showPopup(LookupFailure cause)
{
    if (m_model)
        m_model->showPopup(cause);
}

} // namespace ostrel
