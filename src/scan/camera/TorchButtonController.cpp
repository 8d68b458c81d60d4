/*
 * Works out a torch button's visibility, state and symbol from a CameraController on every read.
 * The camera's torchChanged, and its destruction, are forwarded as this object's torchChanged,
 * which in turn raises symbolChanged.
 */
#include "scan/camera/TorchButtonController.h"

namespace ostrel {

TorchButtonController::TorchButtonController(QObject *parent)
    : QObject(parent)
{
    connect(this, &TorchButtonController::torchChanged, this, &TorchButtonController::symbolChanged);
}

void TorchButtonController::setCamera(CameraController *camera)
{
    if (camera == m_camera)
        return;
    // The old camera's connections are dropped first, so a replaced camera no longer drives this
    // button.
    disconnect(m_torchConnection);
    disconnect(m_destroyedConnection);
    m_camera = camera;
    if (m_camera) {
        m_torchConnection
            = connect(m_camera, &CameraController::torchChanged, this, &TorchButtonController::torchChanged);
        // A camera that goes away takes its torch with it: the button hides.
        m_destroyedConnection = connect(m_camera, &QObject::destroyed, this, &TorchButtonController::torchChanged);
    }
    emit cameraChanged();
    // Sent on every camera change, so QML re-reads shown, on and, through the constructor's
    // connection, symbol.
    emit torchChanged();
}

void TorchButtonController::setSymbolWhenOn(const QString &symbol)
{
    if (symbol == m_symbolWhenOn)
        return;
    m_symbolWhenOn = symbol;
    emit symbolChanged();
}

void TorchButtonController::setSymbolWhenOff(const QString &symbol)
{
    if (symbol == m_symbolWhenOff)
        return;
    m_symbolWhenOff = symbol;
    emit symbolChanged();
}

bool TorchButtonController::isShown() const
{
    return m_camera && m_camera->torchAvailable();
}

bool TorchButtonController::isOn() const
{
    return isShown() && m_camera->torchOn();
}

QString TorchButtonController::symbol() const
{
    return isOn() ? m_symbolWhenOn : m_symbolWhenOff;
}

QString TorchButtonController::accessibleNameKey()
{
    return QStringLiteral("torch");
}

void TorchButtonController::toggle()
{
    if (!isShown())
        return;
    // The opposite of the device's current state is asked for; whether it took is seen only
    // through the camera's torchChanged.
    m_camera->setTorch(!m_camera->torchOn());
}

} // namespace ostrel
