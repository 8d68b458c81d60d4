/*
 * Drives a QCamera through a capture session that writes into the given sink. Camera signals
 * become CameraDevice's started, failed and torchChanged, and each torch, zoom and focus request
 * is checked by reading the setting back.
 */
#include "scan/camera/QtCameraDevice.h"

#include <QMediaDevices>
#include <QVideoSink>

#include <cmath>

namespace ostrel {

QtCameraDevice::QtCameraDevice(const QCameraDevice &device, QVideoSink *sink, QObject *parent)
    : CameraDevice(parent)
    , m_camera(device)
{
    m_session.setCamera(&m_camera);
    m_session.setVideoSink(sink);
    // Each change to active emits started, so every start after a stop reports it again; going
    // inactive emits nothing.
    connect(&m_camera, &QCamera::activeChanged, this, [this](bool active) {
        if (active)
            emit started();
    });
    connect(&m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString &description) {
        if (error != QCamera::NoError)
            emit failed(description);
    });
    connect(&m_camera, &QCamera::torchModeChanged, this, &CameraDevice::torchChanged);
}

QtCameraDevice::~QtCameraDevice()
{
    m_camera.stop();
}

QCameraDevice QtCameraDevice::preferredDevice()
{
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    for (const QCameraDevice &device : devices) {
        // Only the first back-facing camera in the list is taken; the default input may face
        // either way.
        if (device.position() == QCameraDevice::BackFace)
            return device;
    }
    return QMediaDevices::defaultVideoInput();
}

std::unique_ptr<CameraDevice> QtCameraDevice::createPreferred(QVideoSink *sink)
{
    const QCameraDevice device = preferredDevice();
    if (device.isNull())
        return nullptr;
    return std::make_unique<QtCameraDevice>(device, sink);
}

void QtCameraDevice::start()
{
    // An unavailable camera reports failed at once and is not started.
    if (!m_camera.isAvailable()) {
        emit failed(QStringLiteral("the camera is not available"));
        return;
    }
    m_camera.start();
}

void QtCameraDevice::stop()
{
    m_camera.stop();
}

bool QtCameraDevice::hasTorch() const
{
    return m_camera.isTorchModeSupported(QCamera::TorchOn);
}

bool QtCameraDevice::isTorchOn() const
{
    return m_camera.torchMode() == QCamera::TorchOn;
}

bool QtCameraDevice::setTorchOn(bool on)
{
    m_camera.setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
    // The result is the mode read back right after setting it, not the mode asked for.
    return isTorchOn() == on;
}

qreal QtCameraDevice::minimumZoom() const
{
    return m_camera.minimumZoomFactor();
}

qreal QtCameraDevice::maximumZoom() const
{
    return m_camera.maximumZoomFactor();
}

bool QtCameraDevice::setZoom(qreal factor, QString *error)
{
    m_camera.setZoomFactor(float(factor));
    // Backends clamp or ignore what they cannot do without a word; the factor read back tells.
    if (std::abs(m_camera.zoomFactor() - factor) < 0.01)
        return true;
    if (error)
        *error
            = QStringLiteral("the camera kept the zoom factor %1 instead of %2").arg(m_camera.zoomFactor()).arg(factor);
    return false;
}

bool QtCameraDevice::supportsNearFocus() const
{
    return m_camera.isFocusModeSupported(QCamera::FocusModeAutoNear);
}

bool QtCameraDevice::setNearFocus(bool nearFocus)
{
    const QCamera::FocusMode mode = nearFocus ? QCamera::FocusModeAutoNear : QCamera::FocusModeAuto;
    m_camera.setFocusMode(mode);
    // As with the torch, success means the focus mode read back equals the one asked for.
    return m_camera.focusMode() == mode;
}

} // namespace ostrel
