#include "scan/ingredient/IngredientButtonController.h"

#include "platform/MainQueue.h"

namespace ostrel {

IngredientButtonController::IngredientButtonController(QObject *parent)
    : QObject(parent)
{ }

void IngredientButtonController::press()
{
    setPressed(true);
    MainQueue::postAfter(this, pressDuration, [this] {
        // Released before the action, so a sheet that the action opens finds the chip at rest.
        setPressed(false);
        emit activated();
    });
}

void IngredientButtonController::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    emit pressedChanged();
}

} // namespace ostrel
