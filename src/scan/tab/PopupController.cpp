/*
 * Maps the view model's lookup failure cause to the pop-up's title and message keys, and turns the
 * pop-up's buttons into clearing the model's pop-up flag and, for the scan button, a request to
 * the host.
 */
#include "scan/tab/PopupController.h"

namespace ostrel {

namespace {

struct PopupTexts
{
    const char *titleKey;
    const char *messageKey;
};

PopupTexts textsFor(LookupFailure cause)
{
    switch (cause) {
    case LookupFailure::notFound:
        // notFound falls through to the default below, which also answers any value outside the
        // listed cases.
        break;
    case LookupFailure::offline:
        return {"lookup_failed_title", "lookup_failed_offline"};
    case LookupFailure::unreachable:
        return {"lookup_failed_title", "lookup_failed_unreachable"};
    case LookupFailure::errorAnswer:
        return {"lookup_failed_title", "lookup_failed_error_answer"};
    }
    return {"product_not_found_title", "product_not_found"};
}

} // namespace

PopupController::PopupController(QObject *parent)
    : QObject(parent)
{ }

void PopupController::setProductViewModel(ProductViewModel *model)
{
    if (model == m_model)
        return;
    // The old model's cause changes must no longer refresh the keys.
    disconnect(m_causeConnection);
    m_model = model;
    if (model)
        m_causeConnection
            = connect(model, &ProductViewModel::popupCauseChanged, this, &PopupController::contentChanged);
    emit productViewModelChanged();
    emit contentChanged();
}

LookupFailure PopupController::cause() const
{
    // Without a model, or once it is destroyed, the pop-up tells of a product not found.
    return m_model ? m_model->popupCause() : LookupFailure::notFound;
}

QString PopupController::titleKey() const
{
    return QString::fromLatin1(textsFor(cause()).titleKey);
}

QString PopupController::messageKey() const
{
    return QString::fromLatin1(textsFor(cause()).messageKey);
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
