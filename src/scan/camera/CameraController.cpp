#include "scan/camera/CameraController.h"

#include "platform/Console.h"
#include "platform/FreedMemory.h"
#include "scan/camera/CameraDevice.h"
#include "scan/camera/FrameDispatcher.h"
#include "scan/camera/PictureCamera.h"
#include "scan/camera/QtCameraDevice.h"
#include "scan/camera/VideoFileCamera.h"

#include <QCoreApplication>
#include <QList>
#include <QLoggingCategory>
#include <QMediaDevices>

#include <algorithm>
#include <chrono>

namespace ostrel {

namespace {

Q_LOGGING_CATEGORY(lcCamera, "ostrel.scan.camera")

const QString unavailableKey = QStringLiteral("camera_unavailable");
const QString unreadableSourceKey = QStringLiteral("camera_source_unreadable");
const QString failedKey = QStringLiteral("camera_failed");

} // namespace

/// Who has the machine's camera: the controllers that want it, the one that got it last at the end. One camera
/// cannot be opened twice, so a screen that comes while another one still shows the camera takes it over, and
/// hands it back when it goes. Main thread only.
class CameraClaims
{
public:
    static void claim(CameraController *controller)
    {
        auto &claims = list();
        claims.removeAll(controller);
        prune();
        if (!claims.isEmpty())
            claims.last()->suspend();
        claims.append(controller);
    }

    static void release(CameraController *controller)
    {
        auto &claims = list();
        const bool held = !claims.isEmpty() && claims.last() == controller;
        claims.removeAll(controller);
        prune();
        if (held && !claims.isEmpty())
            claims.last()->resume();
    }

private:
    static QList<QPointer<CameraController>> &list()
    {
        static QList<QPointer<CameraController>> claims;
        return claims;
    }

    static void prune()
    {
        list().removeIf([](const QPointer<CameraController> &claim) { return claim.isNull(); });
    }
};

CameraController::CameraController(QObject *parent)
    : QObject(parent)
    , m_dispatcher(std::make_unique<FrameDispatcher>())
{
    // Frames of a played video come on the player's thread and are queued here; a camera's and a picture's come
    // on this thread directly. Either way the main thread's share is a reference count and a lock.
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, &CameraController::onFrame);
}

CameraController::~CameraController()
{
    closeDevice(Disposal::Now);
    stop();
}

QString CameraController::simulatedCode()
{
    return QStringLiteral("5000159407236");
}

void CameraController::setSource(const QString &source)
{
    if (source == m_sourceSetting)
        return;
    const bool wasActive = m_active;
    if (wasActive)
        stop();
    m_sourceSetting = source;
    m_source = CameraSource::fromSetting(source);
    setErrorKey({});
    emit sourceChanged();
    if (wasActive)
        start();
}

void CameraController::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    if (active)
        start();
    else
        stop();
}

void CameraController::start()
{
    switch (m_source.kind) {
    case CameraSource::Kind::Simulated:
        setErrorKey({});
        return;
    case CameraSource::Kind::Missing:
        Console::line(QStringLiteral("Could not create capture device."));
        qCWarning(lcCamera) << "The configured camera source cannot be read:" << m_source.path;
        setErrorKey(unreadableSourceKey);
        return;
    case CameraSource::Kind::Device:
        if (!m_mediaDevices) {
            // A camera plugged in while the screen shows "no camera" is taken at once.
            m_mediaDevices = new QMediaDevices(this);
            connect(m_mediaDevices, &QMediaDevices::videoInputsChanged, this, &CameraController::onVideoInputsChanged);
        }
        CameraClaims::claim(this);
        openDevice();
        return;
    case CameraSource::Kind::Image:
    case CameraSource::Kind::Folder:
    case CameraSource::Kind::Video:
        openDevice();
        return;
    }
}

void CameraController::stop()
{
    closeDevice();
    if (m_source.kind == CameraSource::Kind::Device)
        CameraClaims::release(this);
    m_suspended = false;
}

void CameraController::suspend()
{
    closeDevice();
    m_suspended = true;
}

void CameraController::resume()
{
    m_suspended = false;
    if (m_active)
        openDevice();
}

std::unique_ptr<CameraDevice> CameraController::createDevice()
{
    switch (m_source.kind) {
    case CameraSource::Kind::Device:
        return m_deviceFactory ? m_deviceFactory(&m_sink) : QtCameraDevice::createPreferred(&m_sink);
    case CameraSource::Kind::Image:
    case CameraSource::Kind::Folder: {
        const QStringList pictures = m_source.kind == CameraSource::Kind::Image
            ? QStringList {m_source.path}
            : PictureCamera::picturesInFolder(m_source.path);
        if (pictures.isEmpty()) {
            qCWarning(lcCamera) << "The configured camera folder holds no picture:" << m_source.path;
            return nullptr;
        }
        auto camera = std::make_unique<PictureCamera>(pictures, &m_sink);
        camera->setFrameInterval(std::chrono::milliseconds(m_stillFrameInterval));
        camera->setPictureDuration(std::chrono::milliseconds(m_pictureDuration));
        return camera;
    }
    case CameraSource::Kind::Video:
        return std::make_unique<VideoFileCamera>(m_source.path, &m_sink);
    case CameraSource::Kind::Simulated:
    case CameraSource::Kind::Missing:
        break;
    }
    return nullptr;
}

void CameraController::openDevice()
{
    if (m_device || m_suspended)
        return;
    m_device = createDevice();
    if (!m_device) {
        Console::line(QStringLiteral("Could not create capture device."));
        setErrorKey(m_source.kind == CameraSource::Kind::Device ? unavailableKey : unreadableSourceKey);
        return;
    }
    connect(m_device.get(), &CameraDevice::started, this, &CameraController::onDeviceStarted);
    connect(m_device.get(), &CameraDevice::failed, this, &CameraController::onDeviceFailed);
    connect(m_device.get(), &CameraDevice::torchChanged, this, &CameraController::refreshTorch);
    m_device->start();
}

void CameraController::closeDevice(Disposal disposal)
{
    if (!m_device)
        return;
    // Taken out first: frames still queued from the device find no device and are dropped. Those already on
    // their way to the consumers are dropped too: a reader closed with the camera must get none of them.
    std::unique_ptr<CameraDevice> device = std::move(m_device);
    m_dispatcher->dropFramesInFlight();
    device->disconnect(this);
    // Leaving a screen switches the torch off: never a toggle, which would light a torch that other code had
    // switched off meanwhile.
    if (device->hasTorch() && device->isTorchOn())
        device->setTorchOn(false);
    device->stop();
    // This may run inside one of the device's own signals (a failure, or a binding that hides the screen when
    // the camera starts), where it must not be deleted yet: it goes when the event loop next turns. It has
    // stopped already, so the machine's camera is free for the next screen at once.
    if (disposal == Disposal::Later)
        device.release()->deleteLater();
    setRunning(false);
    refreshTorch();
    setZoomFactor(1.0);
    if (m_previewSink)
        m_previewSink->setVideoFrame({});
    // The last frame would otherwise stay in our sink, pixels and all, until the camera starts again.
    m_sink.setVideoFrame({});
    // What the workers were reading and the stopped device's buffers are freed over the next moments.
    FreedMemory::releaseSoon();
}

void CameraController::onDeviceStarted()
{
    setErrorKey({});
    setRunning(true);
    applyZoom();
    if (m_nearFocus)
        applyFocus();
    if (m_torchRequested && !switchTorch(true) && m_torchRequested != m_torchOn) {
        m_torchRequested = m_torchOn;
        emit torchRequestedChanged();
    }
    refreshTorch();
}

void CameraController::onDeviceFailed(const QString &description)
{
    const bool isCamera = m_source.kind == CameraSource::Kind::Device;
    Console::line(isCamera ? QStringLiteral("Could not create device input.")
                           : QStringLiteral("Could not create capture device."));
    qCWarning(lcCamera) << "The camera source failed:" << description;
    closeDevice();
    setErrorKey(isCamera ? failedKey : unreadableSourceKey);
}

void CameraController::onVideoInputsChanged()
{
    if (m_active && !m_device && !m_suspended && m_source.kind == CameraSource::Kind::Device)
        openDevice();
}

void CameraController::onFrame(const QVideoFrame &frame)
{
    if (!m_device || !frame.isValid())
        return;
    QSize size = frame.size();
    // What consumers get is the frame as a picture, turned as the camera says it is meant to be seen.
    if (frame.rotationAngle() == QVideoFrame::Rotation90 || frame.rotationAngle() == QVideoFrame::Rotation270)
        size.transpose();
    if (size != m_frameSize) {
        m_frameSize = size;
        emit frameSizeChanged();
    }
    if (m_previewSink)
        m_previewSink->setVideoFrame(frame);
    m_dispatcher->offer(frame);
}

bool CameraController::setTorch(bool on)
{
    if (on != m_torchRequested) {
        m_torchRequested = on;
        emit torchRequestedChanged();
    }
    if (!m_device || !m_running)
        return false;
    const bool done = switchTorch(on);
    if (!done && m_torchRequested != m_torchOn) {
        m_torchRequested = m_torchOn;
        emit torchRequestedChanged();
    }
    return done;
}

void CameraController::setTorchRequested(bool on)
{
    setTorch(on);
}

bool CameraController::switchTorch(bool on)
{
    if (!m_device || !m_running)
        return false;
    if (!m_device->hasTorch()) {
        if (on)
            Console::line(QStringLiteral("Torch is not available"));
        return !on;
    }
    if (!m_device->setTorchOn(on))
        Console::line(QStringLiteral("Torch could not be used"));
    refreshTorch();
    return m_torchOn == on;
}

void CameraController::refreshTorch()
{
    const bool available = m_device && m_running && m_device->hasTorch();
    const bool on = available && m_device->isTorchOn();
    if (available == m_torchAvailable && on == m_torchOn)
        return;
    m_torchAvailable = available;
    m_torchOn = on;
    emit torchChanged();
}

void CameraController::applyZoom()
{
    if (!m_device || !m_running)
        return;
    const qreal lowest = m_device->minimumZoom();
    const qreal highest = m_device->maximumZoom();
    // A device that cannot zoom (most webcams) runs as it is; asking it anyway only earns an error.
    if (!(highest > lowest)) {
        setZoomFactor(1.0);
        return;
    }
    const qreal factor = std::clamp(m_requestedZoom, lowest, highest);
    QString error;
    if (m_device->setZoom(factor, &error))
        setZoomFactor(factor);
    else
        Console::line(QStringLiteral("Could not set zoom level due to error: ") + error);
}

void CameraController::applyFocus()
{
    if (!m_device || !m_running || !m_device->supportsNearFocus())
        return;
    if (!m_device->setNearFocus(m_nearFocus))
        qCWarning(lcCamera) << "The camera refused the focus range; it keeps its own";
}

void CameraController::setRequestedZoom(qreal factor)
{
    if (qFuzzyCompare(factor, m_requestedZoom))
        return;
    m_requestedZoom = factor;
    emit requestedZoomChanged();
    applyZoom();
}

void CameraController::setZoomFactor(qreal factor)
{
    if (qFuzzyCompare(factor, m_zoomFactor))
        return;
    m_zoomFactor = factor;
    emit zoomFactorChanged();
}

void CameraController::setNearFocus(bool nearFocus)
{
    if (nearFocus == m_nearFocus)
        return;
    m_nearFocus = nearFocus;
    emit nearFocusChanged();
    applyFocus();
}

void CameraController::setPreviewSink(QVideoSink *sink)
{
    if (sink == m_previewSink)
        return;
    m_previewSink = sink;
    emit previewSinkChanged();
    if (m_previewSink && m_sink.videoFrame().isValid() && m_running)
        m_previewSink->setVideoFrame(m_sink.videoFrame());
}

void CameraController::setStillFrameInterval(int milliseconds)
{
    milliseconds = std::max(milliseconds, 1);
    if (milliseconds == m_stillFrameInterval)
        return;
    m_stillFrameInterval = milliseconds;
    emit stillFrameIntervalChanged();
    if (auto *pictures = qobject_cast<PictureCamera *>(m_device.get()))
        pictures->setFrameInterval(std::chrono::milliseconds(milliseconds));
}

void CameraController::setPictureDuration(int milliseconds)
{
    milliseconds = std::max(milliseconds, 0);
    if (milliseconds == m_pictureDuration)
        return;
    m_pictureDuration = milliseconds;
    emit pictureDurationChanged();
    if (auto *pictures = qobject_cast<PictureCamera *>(m_device.get()))
        pictures->setPictureDuration(std::chrono::milliseconds(milliseconds));
}

void CameraController::addFrameConsumer(std::shared_ptr<FrameConsumer> consumer)
{
    m_dispatcher->addConsumer(std::move(consumer));
}

void CameraController::removeFrameConsumer(const FrameConsumer *consumer)
{
    m_dispatcher->removeConsumer(consumer);
}

void CameraController::setDeviceFactory(DeviceFactory factory)
{
    m_deviceFactory = std::move(factory);
}

quint64 CameraController::droppedFrames() const
{
    return m_dispatcher->droppedFrames();
}

bool CameraController::waitUntilFramesIdle(std::chrono::milliseconds timeout)
{
    return m_dispatcher->waitUntilIdle(timeout);
}

void CameraController::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    emit runningChanged();
}

void CameraController::setErrorKey(const QString &key)
{
    if (key == m_errorKey)
        return;
    m_errorKey = key;
    emit availableChanged();
}

/// Qt 6.4 tries GStreamer first on Linux, which can neither play a file nor open a camera without the
/// plugin packages of GStreamer; its FFmpeg backend ships with Qt Multimedia itself and reads cameras through
/// V4L2. A backend the user chose stays. Qt 6.5 makes FFmpeg the default: remove this then.
static void preferSelfContainedMediaBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

// Runs when the application object is made, before anything touches Qt Multimedia, which picks its backend once.
Q_COREAPP_STARTUP_FUNCTION(preferSelfContainedMediaBackend)

} // namespace ostrel
