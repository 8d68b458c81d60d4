#pragma once

#include "data/ProductViewModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// The not-found pop-up's two ways out. Both clear the view model's pop-up flag first; trying an ingredient
/// scan then runs the host's own action when it has one, or switches to the ingredient-scan tab.
class PopupController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The shared view model whose pop-up flag shows the pop-up.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)
    /// The main tab view's selected tab; an ingredient scan without a host action sets ingredientScanTab.
    Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    /// Whether the host gives an ingredient-scan action of its own (answered through ingredientScanRequested).
    Q_PROPERTY(bool hasIngredientScanAction READ hasIngredientScanAction WRITE setHasIngredientScanAction NOTIFY
            hasIngredientScanActionChanged)

public:
    /// The tag of the main tab view's ingredient-scan tab.
    static constexpr int ingredientScanTab = 3;

    explicit PopupController(QObject *parent = nullptr);

    [[nodiscard]] ProductViewModel *productViewModel() const { return m_model; }
    void setProductViewModel(ProductViewModel *model);
    [[nodiscard]] int selectedTab() const { return m_selectedTab; }
    void setSelectedTab(int tab);
    [[nodiscard]] bool hasIngredientScanAction() const { return m_hasIngredientScanAction; }
    void setHasIngredientScanAction(bool has);

    /// "close" and a tap on the dimmed area: hides the pop-up; nothing else changes.
    Q_INVOKABLE void dismiss();
    /// "try_ingredient_scan": hides the pop-up, then asks the host for its action, or selects the
    /// ingredient-scan tab when there is none.
    Q_INVOKABLE void tryIngredientScan();

signals:
    void productViewModelChanged();
    void selectedTabChanged();
    void hasIngredientScanActionChanged();
    /// Run the host's ingredient-scan action.
    void ingredientScanRequested();

private:
    QPointer<ProductViewModel> m_model;
    int m_selectedTab = 0;
    bool m_hasIngredientScanAction = false;
};

} // namespace ostrel
