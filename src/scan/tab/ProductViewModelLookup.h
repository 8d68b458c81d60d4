#pragma once

#include "data/ProductViewModel.h"
#include "scan/tab/ScanLookup.h"

#include <QPointer>

namespace ostrel {

/// The scan tab's lookup through the shared product view model. A model that is gone answers nothing: its
/// lookups never complete and its history reads as not empty, so no scanner opens on its behalf.
class ProductViewModelLookup final : public ScanLookup
{
public:
    explicit ProductViewModelLookup(ProductViewModel *model = nullptr);

    [[nodiscard]] ProductViewModel *model() const { return m_model; }
    void setModel(ProductViewModel *model) { m_model = model; }

    void fetchProduct(const QString &code, LookupCompletion completion) override;
    void saveIngredientScan(
        const std::optional<QString> &code, const QString &text, SaveCompletion completion) override;
    [[nodiscard]] Product *mostRecentProduct() const override;
    [[nodiscard]] bool isHistoryEmpty() const override;
    void showPopup(LookupFailure cause) override;

private:
    QPointer<ProductViewModel> m_model;
};

} // namespace ostrel
