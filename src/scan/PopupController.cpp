#include "scan/PopupController.h"

namespace ostrel {

PopupController::PopupController(QObject *parent)
    : QObject(parent)
{ }

void PopupController::setProductViewModel(ProductViewModel *model)
{
    if (model == m_model)
        return;
    m_model = model;
    emit productViewModelChanged();
}

void PopupController::setSelectedTab(int tab)
{
    if (tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    emit selectedTabChanged();
}

void PopupController::setHasIngredientScanAction(bool has)
{
    if (has == m_hasIngredientScanAction)
        return;
    m_hasIngredientScanAction = has;
    emit hasIngredientScanActionChanged();
}

void PopupController::dismiss()
{
    if (m_model)
        m_model->setShowingPopup(false);
}

void PopupController::tryIngredientScan()
{
    // Closed first: the host's action may open a cover that must not sit under a pop-up still shown.
    dismiss();
    if (m_hasIngredientScanAction)
        emit ingredientScanRequested();
    else
        setSelectedTab(ingredientScanTab);
}

} // namespace ostrel
