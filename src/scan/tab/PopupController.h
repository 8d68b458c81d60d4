#pragma once

#include "data/ProductViewModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// The not-found pop-up's two ways out. Both clear the view model's pop-up flag first; trying an ingredient
/// scan then asks the host for one (ingredientScanRequested), which the scan tab answers with its own cover.
class PopupController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The shared view model whose pop-up flag shows the pop-up.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)

public:
    explicit PopupController(QObject *parent = nullptr);

    [[nodiscard]] ProductViewModel *productViewModel() const { return m_model; }
    void setProductViewModel(ProductViewModel *model);

    /// "close" and a tap on the dimmed area: hides the pop-up; nothing else changes.
    Q_INVOKABLE void dismiss();
    /// "try_ingredient_scan": hides the pop-up, then asks the host for an ingredient scan.
    Q_INVOKABLE void tryIngredientScan();

signals:
    void productViewModelChanged();
    /// The user asked for an ingredient scan, once per tap; the pop-up is already hidden.
    void ingredientScanRequested();

private:
    QPointer<ProductViewModel> m_model;
};

} // namespace ostrel
