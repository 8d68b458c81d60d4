#pragma once

#include "scan/camera/CameraSource.h"
#include "scan/camera/FrameConsumer.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>

class QMediaDevices;

namespace ostrel {

class CameraDevice;
class FrameDispatcher;

/// The camera of a scanner screen: it runs while the screen is shown, hands every frame to the screen's frame
/// consumers on worker threads (newest first, see FrameConsumer) and to the preview, and switches the torch.
///
/// Frames come from the machine's camera, or from a stand-in named by the configured source: a picture, a folder
/// of pictures or a video file, through the same path as a camera's frames. "simulated" delivers no frames; the
/// barcode scan then reports simulatedCode. When there is no camera (or the configured source cannot be read)
/// the controller says so through available and errorKey, and the screen shows that instead of a picture.
///
/// The screen binds active to its visibility: the camera starts when the screen is shown and stops, with its torch
/// switched off, when it is hidden or destroyed. A stopped camera's frames still on their way to the consumers are
/// dropped, and a consumer working on one is asked to stop (see FrameConsumer): a code read in a frame of a closed
/// scanner is never reported. Destroying the controller waits for those calls to return. Should two screens with a
/// camera be shown at once (one sliding in while the other slides out), the machine's camera goes to the one shown
/// last and comes back to the other when that one stops.
///
/// Zoom and near focus are set when the camera starts, only as far as the device supports them; a device that
/// refuses them still runs. Failures are written to the console as the system's fixed lines.
class CameraController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The configured camera source ("camera/source", OSTREL_CAMERA_SOURCE): empty for the machine's camera, the
    /// path of a picture, a folder of pictures or a video file for a stand-in, or "simulated". Takes effect at
    /// once, also while running.
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    /// Whether the screen of this camera is shown: true starts the camera, false stops it and switches its torch
    /// off. False until set.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    /// Whether frames are coming now.
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    /// False when there is no camera to show: no camera on the machine, a configured source that cannot be read,
    /// or a camera that failed. True before the first start and for a simulated run.
    Q_PROPERTY(bool available READ isAvailable NOTIFY availableChanged)
    /// Localisation key of why there is no camera, for the screen to show ("camera_unavailable",
    /// "camera_source_unreadable", "camera_failed"); empty while available.
    Q_PROPERTY(QString errorKey READ errorKey NOTIFY availableChanged)
    /// Whether the source is "simulated": no frames come; a barcode scan reports simulatedCode instead.
    Q_PROPERTY(bool simulated READ isSimulated NOTIFY sourceChanged)
    /// The code a simulated barcode scan reports.
    Q_PROPERTY(QString simulatedCode READ simulatedCode CONSTANT)
    /// Width and height in pixels of the frames last delivered; empty before the first frame.
    Q_PROPERTY(QSize frameSize READ frameSize NOTIFY frameSizeChanged)
    /// Whether the running camera has a torch that can be switched; false while stopped, for stand-ins and for
    /// most webcams.
    Q_PROPERTY(bool torchAvailable READ torchAvailable NOTIFY torchChanged)
    /// Whether the torch is on, as the device has it: never merely what was asked for.
    Q_PROPERTY(bool torchOn READ torchOn NOTIFY torchChanged)
    /// Whether the torch should be on while the camera runs; applied at every start, so it outlives a screen.
    /// Falls back to the device's state when the device refuses.
    Q_PROPERTY(bool torchRequested READ torchRequested WRITE setTorchRequested NOTIFY torchRequestedChanged)
    /// Zoom factor to use while running (1 = none), clamped to the device's range; 1 unless set. A device that
    /// cannot zoom runs unzoomed.
    Q_PROPERTY(qreal requestedZoom READ requestedZoom WRITE setRequestedZoom NOTIFY requestedZoomChanged)
    /// The zoom factor the device runs at now; 1 while stopped or when it cannot zoom.
    Q_PROPERTY(qreal zoomFactor READ zoomFactor NOTIFY zoomFactorChanged)
    /// Whether to restrict auto-focus to near objects (a label held close) where the device can; false unless set.
    Q_PROPERTY(bool nearFocus READ nearFocus WRITE setNearFocus NOTIFY nearFocusChanged)
    /// Where frames are shown as well: the video sink of the preview's VideoOutput; null shows them nowhere.
    Q_PROPERTY(QVideoSink *previewSink READ previewSink WRITE setPreviewSink NOTIFY previewSinkChanged)
    /// Time between two frames of a picture stand-in, in milliseconds; 100 unless set.
    Q_PROPERTY(
        int stillFrameInterval READ stillFrameInterval WRITE setStillFrameInterval NOTIFY stillFrameIntervalChanged)
    /// How long a folder stand-in shows each picture before the next, in milliseconds; 1500 unless set.
    Q_PROPERTY(int pictureDuration READ pictureDuration WRITE setPictureDuration NOTIFY pictureDurationChanged)

public:
    /// Makes the device for the machine's camera writing into sink; null when there is no camera.
    using DeviceFactory = std::function<std::unique_ptr<CameraDevice>(QVideoSink *sink)>;

    explicit CameraController(QObject *parent = nullptr);
    ~CameraController() override;

    [[nodiscard]] QString source() const { return m_sourceSetting; }
    void setSource(const QString &source);
    [[nodiscard]] bool isActive() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] bool isAvailable() const { return m_errorKey.isEmpty(); }
    [[nodiscard]] QString errorKey() const { return m_errorKey; }
    [[nodiscard]] bool isSimulated() const { return m_source.kind == CameraSource::Kind::Simulated; }
    [[nodiscard]] static QString simulatedCode();
    [[nodiscard]] QSize frameSize() const { return m_frameSize; }
    [[nodiscard]] bool torchAvailable() const { return m_torchAvailable; }
    [[nodiscard]] bool torchOn() const { return m_torchOn; }
    [[nodiscard]] bool torchRequested() const { return m_torchRequested; }
    void setTorchRequested(bool on);
    [[nodiscard]] qreal requestedZoom() const { return m_requestedZoom; }
    void setRequestedZoom(qreal factor);
    [[nodiscard]] qreal zoomFactor() const { return m_zoomFactor; }
    [[nodiscard]] bool nearFocus() const { return m_nearFocus; }
    void setNearFocus(bool nearFocus);
    [[nodiscard]] QVideoSink *previewSink() const { return m_previewSink; }
    void setPreviewSink(QVideoSink *sink);
    [[nodiscard]] int stillFrameInterval() const { return m_stillFrameInterval; }
    void setStillFrameInterval(int milliseconds);
    [[nodiscard]] int pictureDuration() const { return m_pictureDuration; }
    void setPictureDuration(int milliseconds);

    /// Asks for the torch on or off; true when the device has it so afterwards. While stopped, the wish waits
    /// for the next start. A device without a torch writes "Torch is not available" when asked to switch it on;
    /// one that refuses writes "Torch could not be used". Either way torchOn stays what the device has.
    Q_INVOKABLE bool setTorch(bool on);

    /// Frames go to consumer from now on (see FrameConsumer), while the camera runs.
    void addFrameConsumer(std::shared_ptr<FrameConsumer> consumer);
    /// No frame goes to consumer after this returns, but one it is working on finishes (the controller never
    /// waits for it).
    void removeFrameConsumer(const FrameConsumer *consumer);

    /// Replaces how the machine's camera is opened; tests give a fake device. Takes effect at the next start.
    void setDeviceFactory(DeviceFactory factory);

    /// Frames the consumers missed because newer ones replaced them, since creation.
    [[nodiscard]] quint64 droppedFrames() const;
    /// Blocks until every frame offered so far has been worked on or dropped, or timeout passes; true when idle.
    /// Tests only (see FrameDispatcher::waitUntilIdle): the main thread never waits for work on frames.
    bool waitUntilFramesIdle(std::chrono::milliseconds timeout);

signals:
    void sourceChanged();
    void activeChanged();
    void runningChanged();
    void availableChanged();
    void frameSizeChanged();
    void torchChanged();
    void torchRequestedChanged();
    void requestedZoomChanged();
    void zoomFactorChanged();
    void nearFocusChanged();
    void previewSinkChanged();
    void stillFrameIntervalChanged();
    void pictureDurationChanged();

private:
    friend class CameraClaims;

    void start();
    void stop();
    void openDevice();
    enum class Disposal
    {
        Later, ///< we may be inside one of the device's own signals (directly or through a binding)
        Now, ///< the controller goes: there may be no event loop left to delete the device later
    };
    void closeDevice(Disposal disposal = Disposal::Later);
    void suspend();
    void resume();
    std::unique_ptr<CameraDevice> createDevice();
    void onDeviceStarted();
    void onDeviceFailed(const QString &description);
    void onFrame(const QVideoFrame &frame);
    void onVideoInputsChanged();
    bool switchTorch(bool on);
    void refreshTorch();
    void applyZoom();
    void applyFocus();
    void setRunning(bool running);
    void setErrorKey(const QString &key);
    void setZoomFactor(qreal factor);

    QString m_sourceSetting;
    CameraSource m_source;
    bool m_active = false;
    bool m_running = false;
    bool m_suspended = false;
    QString m_errorKey;
    QSize m_frameSize;
    bool m_torchAvailable = false;
    bool m_torchOn = false;
    bool m_torchRequested = false;
    qreal m_requestedZoom = 1.0;
    qreal m_zoomFactor = 1.0;
    bool m_nearFocus = false;
    int m_stillFrameInterval = 100;
    int m_pictureDuration = 1500;
    QPointer<QVideoSink> m_previewSink;
    QVideoSink m_sink;
    std::unique_ptr<FrameDispatcher> m_dispatcher;
    std::unique_ptr<CameraDevice> m_device;
    DeviceFactory m_deviceFactory;
    QMediaDevices *m_mediaDevices = nullptr;
};

} // namespace ostrel
