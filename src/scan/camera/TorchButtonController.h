#pragma once

#include "scan/camera/CameraController.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// The torch switch over a scanner's camera picture. It shows the torch as the camera device has it, never a
/// state the device did not take, and is shown only while the running camera has a torch (most webcams have
/// none). It keeps no state of its own: a tap asks the camera for the opposite of what the device has.
class TorchButtonController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The camera whose torch this switches; null hides the button.
    Q_PROPERTY(ostrel::CameraController *camera READ camera WRITE setCamera NOTIFY cameraChanged)
    /// Symbol shown while the torch is on; "flashlight.on.fill" unless set.
    Q_PROPERTY(QString symbolWhenOn READ symbolWhenOn WRITE setSymbolWhenOn NOTIFY symbolChanged)
    /// Symbol shown while the torch is off; "flashlight.off.fill" unless set.
    Q_PROPERTY(QString symbolWhenOff READ symbolWhenOff WRITE setSymbolWhenOff NOTIFY symbolChanged)
    /// Whether the button is shown: the camera runs and its device has a torch.
    Q_PROPERTY(bool shown READ isShown NOTIFY torchChanged)
    /// Whether the torch is on, as the device has it; false while the button is hidden.
    Q_PROPERTY(bool on READ isOn NOTIFY torchChanged)
    /// The symbol to draw now: symbolWhenOn while on, symbolWhenOff otherwise.
    Q_PROPERTY(QString symbol READ symbol NOTIFY symbolChanged)
    /// Localisation key of the button's accessible name.
    Q_PROPERTY(QString accessibleNameKey READ accessibleNameKey CONSTANT)

public:
    explicit TorchButtonController(QObject *parent = nullptr);

    [[nodiscard]] CameraController *camera() const { return m_camera; }
    void setCamera(CameraController *camera);
    [[nodiscard]] QString symbolWhenOn() const { return m_symbolWhenOn; }
    void setSymbolWhenOn(const QString &symbol);
    [[nodiscard]] QString symbolWhenOff() const { return m_symbolWhenOff; }
    void setSymbolWhenOff(const QString &symbol);
    [[nodiscard]] bool isShown() const;
    [[nodiscard]] bool isOn() const;
    [[nodiscard]] QString symbol() const;
    [[nodiscard]] static QString accessibleNameKey();

    /// Asks the camera to switch the torch to the opposite of what the device has. Nothing happens while the
    /// button is hidden; when the device refuses, the button keeps showing the device's state.
    Q_INVOKABLE void toggle();

signals:
    void cameraChanged();
    void torchChanged();
    void symbolChanged();

private:
    QPointer<CameraController> m_camera;
    QMetaObject::Connection m_torchConnection;
    QMetaObject::Connection m_destroyedConnection;
    QString m_symbolWhenOn = QStringLiteral("flashlight.on.fill");
    QString m_symbolWhenOff = QStringLiteral("flashlight.off.fill");
};

} // namespace ostrel
