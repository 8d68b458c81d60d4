/*
 * Keeps a torch button in step with a camera: shown only when the camera has a torch, its symbol
 * picked from on or off.
 */
#include "scan/TorchButtonController.h"

namespace ostrel {

TorchButtonController::TorchButtonController(QObject *parent)
    : QObject(parent)
{
    // The symbol follows isOn(), so each torch change also announces a symbol change.
    connect(this, &TorchButtonController::torchChanged, this, &TorchButtonController::symbolChanged);
}

void TorchButtonController::setCamera(CameraController *camera)
{
    if (camera == m_camera)
        return;
    // Dropping the old camera's connections stops a replaced camera from driving this button.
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
    // Shown and on are read from the camera, so they are announced after every swap, including to
    // null.
    emit torchChanged();
}

void TorchButtonController::setOnSymbol(const QString &symbol)
{
    if (symbol == m_onSymbol)
        return;
    m_onSymbol = symbol;
    emit symbolChanged();
}

void TorchButtonController::setOffSymbol(const QString &symbol)
{
    if (symbol == m_offSymbol)
        return;
    m_offSymbol = symbol;
    emit symbolChanged();
}

bool TorchButtonController::isShown() const
{
    return m_camera && m_camera->torchAvailable();
}

bool TorchButtonController::isOn() const
{
    // isShown() rules out a null or torchless camera before torchOn() is read.
    return isShown() && m_camera->torchOn();
}

QString TorchButtonController::symbol() const
{
    return isOn() ? m_onSymbol : m_offSymbol;
}

QString TorchButtonController::accessibleNameKey()
{
    return QStringLiteral("torch");
}

void TorchButtonController::toggle()
{
    // Without a camera or torch, a tap does nothing.
    if (!isShown())
        return;
    m_camera->setTorch(!m_camera->torchOn());
}

} // namespace ostrel
