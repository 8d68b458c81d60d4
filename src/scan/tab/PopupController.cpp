#include "scan/tab/PopupController.h"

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

void PopupController::dismiss()
{
    if (m_model)
        m_model->setShowingPopup(false);
}

void PopupController::tryIngredientScan()
{
    // Closed first: the host's answer may open a cover that must not sit under a pop-up still shown.
    dismiss();
    emit ingredientScanRequested();
}

} // namespace ostrel
