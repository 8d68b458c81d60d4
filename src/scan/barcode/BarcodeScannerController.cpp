/*
 * Ties a scan session to the camera of the scanner sheet. It owns a frame reader, has the session
 * follow it, and relays the session's signals as its own. The camera given through setCamera feeds
 * its frames to the reader's consumer and is switched on and off with active, but only once QML
 * has finished setting properties. applyActive starts or stops the run before the camera, checks
 * for a camera failure, and for a simulated source posts delayed reads. A generation counter is
 * bumped at each start, stop and source change, and it voids reads posted earlier.
 */
#include "scan/barcode/BarcodeScannerController.h"

#include "platform/Localisation.h"
#include "platform/MainQueue.h"
#include "scan/barcode/BarcodeFrameReader.h"

namespace ostrel {

namespace {

// This is the same key the camera sets when a device fails while running. It separates a failure,
// which ends the run, from a missing or unreadable source.
const QString failedKey = QStringLiteral("camera_failed");

} // namespace

BarcodeScannerController::BarcodeScannerController(QObject *parent)
    : BarcodeScannerController(BarcodeScanSession::Clock {}, parent)
{ }

BarcodeScannerController::BarcodeScannerController(BarcodeScanSession::Clock clock, QObject *parent)
    : QObject(parent)
    , m_reader(new BarcodeFrameReader(this))
    , m_session(clock ? new BarcodeScanSession(std::move(clock), this) : new BarcodeScanSession(this))
{
    m_session->follow(m_reader);
    connect(m_session, &BarcodeScanSession::scanningChanged, this, &BarcodeScannerController::scanningChanged);
    connect(m_session, &BarcodeScanSession::codeRead, this, &BarcodeScannerController::codeRead);
    connect(m_session, &BarcodeScanSession::failed, this, &BarcodeScannerController::failed);
}

BarcodeScannerController::~BarcodeScannerController()
{
    // The reader is a child of this object and goes after this body. Its consumer is removed first
    // so the camera offers it no more frames.
    if (m_camera)
        m_camera->removeFrameConsumer(m_reader->consumer().get());
}

void BarcodeScannerController::setCamera(CameraController *camera)
{
    if (camera == m_camera)
        return;
    if (m_camera) {
        m_camera->removeFrameConsumer(m_reader->consumer().get());
        disconnect(m_availabilityConnection);
        disconnect(m_sourceConnection);
        // The old camera is switched off only if this controller had switched it on.
        if (m_active && m_complete)
            m_camera->setActive(false);
    }
    m_camera = camera;
    if (m_camera) {
        m_camera->addFrameConsumer(m_reader->consumer());
        m_availabilityConnection = connect(
            m_camera, &CameraController::availableChanged, this, &BarcodeScannerController::onCameraAvailability);
        // A source change voids simulated reads already posted and starts new ones if the new
        // source is simulated.
        m_sourceConnection = connect(m_camera, &CameraController::sourceChanged, this, [this] {
            ++m_generation;
            emit unavailableKeyChanged();
            scheduleSimulatedRead();
        });
        if (m_active && m_complete) {
            m_camera->setActive(true);
            scheduleSimulatedRead();
        }
    }
    emit cameraChanged();
    emit unavailableKeyChanged();
}

void BarcodeScannerController::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    if (m_complete)
        applyActive();
}

void BarcodeScannerController::classBegin()
{
    // Until componentComplete, setActive only records the value. A controller made outside QML
    // keeps m_complete true and applies active at once.
    m_complete = false;
}

void BarcodeScannerController::componentComplete()
{
    m_complete = true;
    if (m_active)
        applyActive();
}

void BarcodeScannerController::applyActive()
{
    ++m_generation;
    // The run first: the reader reads frames only during one, and the camera's first frame may come at once.
    if (m_active)
        m_session->start();
    else
        m_session->stop();
    if (m_camera)
        m_camera->setActive(m_active);
    if (m_active) {
        // A camera that had already failed when the run began ends that run as an error right
        // away.
        onCameraAvailability();
        scheduleSimulatedRead();
    }
}

bool BarcodeScannerController::isScanning() const
{
    return m_session->isScanning();
}

QString BarcodeScannerController::unavailableKey() const
{
    if (!m_camera || m_camera->isAvailable() || m_camera->errorKey() == failedKey)
        return {};
    return m_camera->errorKey();
}

void BarcodeScannerController::onCameraAvailability()
{
    emit unavailableKeyChanged();
    // reportError does nothing without a run, so later availability changes report no second
    // failure.
    if (m_active && m_camera && m_camera->errorKey() == failedKey)
        m_session->reportError(Localisation::text("camera_failed"));
}

void BarcodeScannerController::scheduleSimulatedRead()
{
    if (!m_active || !m_complete || !m_camera || !m_camera->isSimulated())
        return;
    // This example shows how the captured generation voids stale reads: a read posted during
    // generation 3 does nothing if the sheet closed (generation 4) before the pause ended.
    const std::uint64_t generation = m_generation;
    MainQueue::postAfter(this, simulatedReadPause, [this, generation] {
        if (generation != m_generation || !m_camera || !m_camera->isSimulated() || !m_session->isScanning())
            return;
        m_session->offerCode(CameraController::simulatedCode());
        // A read held back by the session leaves the run on, so reads repeat every pause. Reopened
        // 500 ms after a read, the sheet gets reads held back at 1200 and 1900 ms, and one
        // reported at 2600 ms.
        if (m_session->isScanning())
            scheduleSimulatedRead();
    });
}

} // namespace ostrel
