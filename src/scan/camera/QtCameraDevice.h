#pragma once

#include "scan/camera/CameraDevice.h"

#include <QCamera>
#include <QMediaCaptureSession>

#include <memory>

class QVideoSink;

namespace ostrel {

/// The machine's camera through Qt Multimedia: a QCamera in a capture session that writes into the given sink.
class QtCameraDevice : public CameraDevice
{
    Q_OBJECT

public:
    QtCameraDevice(const QCameraDevice &device, QVideoSink *sink, QObject *parent = nullptr);
    ~QtCameraDevice() override;

    /// The camera to scan with: the first one facing away from the user, as a phone's back camera, else the
    /// system's default; null when the machine has none.
    [[nodiscard]] static QCameraDevice preferredDevice();
    /// A device for preferredDevice(), or null when there is none.
    [[nodiscard]] static std::unique_ptr<CameraDevice> createPreferred(QVideoSink *sink);

    void start() override;
    void stop() override;

    [[nodiscard]] bool hasTorch() const override;
    [[nodiscard]] bool isTorchOn() const override;
    bool setTorchOn(bool on) override;

    [[nodiscard]] qreal minimumZoom() const override;
    [[nodiscard]] qreal maximumZoom() const override;
    bool setZoom(qreal factor, QString *error) override;

    [[nodiscard]] bool supportsNearFocus() const override;
    bool setNearFocus(bool nearFocus) override;

private:
    QCamera m_camera;
    QMediaCaptureSession m_session;
};

} // namespace ostrel
