#include "scan/ingredient/IngredientScanController.h"

#include "scan/camera/FrameConsumer.h"

#include <QLocale>
#include <QMutex>
#include <QVariantMap>

namespace ostrel {

/// Hands the camera's frames to the worker. The camera keeps a shared handle to it and may be in the middle
/// of a frame on one of its threads when the worker goes; detach() waits for that frame's hand-over (which
/// returns at once) and cuts the relay, so no frame reaches a worker that is gone.
class IngredientScanController::FrameRelay final : public FrameConsumer
{
public:
    explicit FrameRelay(TextScanWorker *worker)
        : m_worker(worker)
    { }

    void processFrame(const QImage &frame, const std::stop_token &stop) override
    {
        const QMutexLocker lock(&m_mutex);
        if (m_worker && !stop.stop_requested())
            m_worker->submitFrame(frame);
    }

    void detach()
    {
        const QMutexLocker lock(&m_mutex);
        m_worker = nullptr;
    }

private:
    QMutex m_mutex;
    TextScanWorker *m_worker;
};

IngredientScanController::IngredientScanController(QObject *parent)
    : QObject(parent)
    , m_camera(new CameraController(this))
{
    m_camera->setNearFocus(true);
    m_camera->setRequestedZoom(zoom);
    connect(m_camera, &CameraController::sourceChanged, this, &IngredientScanController::cameraSourceChanged);
    connect(m_camera, &CameraController::torchChanged, this, &IngredientScanController::torchChanged);
    connect(m_camera, &CameraController::availableChanged, this, &IngredientScanController::cameraMessageChanged);
    connect(this, &IngredientScanController::instructionsShownChanged, this,
        &IngredientScanController::cameraMessageChanged);
}

IngredientScanController::~IngredientScanController()
{
    // The camera (a child) goes after this body; no frame must reach the worker on the way.
    stopRecognition(Notify::No);
}

void IngredientScanController::setDetections(TextDetections *detections)
{
    if (m_detections == detections)
        return;
    disconnect(m_flagConnection);
    disconnect(m_textConnection);
    disconnect(m_crossContactConnection);
    m_detections = detections;
    if (detections) {
        m_flagConnection = connect(detections, &TextDetections::hasDetectedWordsChanged, this,
            &IngredientScanController::openSheetOnDetection);
        m_textConnection = connect(
            detections, &TextDetections::detectedTextChanged, this, &IngredientScanController::detectedTextChanged);
        m_crossContactConnection = connect(detections, &TextDetections::crossContactWordsChanged, this,
            &IngredientScanController::crossContactWordsChanged);
    }
    emit detectionsChanged();
    emit crossContactWordsChanged();
    emit detectedTextChanged();
    // The worker publishes into the detections it was made with.
    if (m_active) {
        stopRecognition();
        startRecognition();
    }
}

void IngredientScanController::setSaveEnabled(bool enabled)
{
    if (m_saveEnabled == enabled)
        return;
    m_saveEnabled = enabled;
    emit saveEnabledChanged();
}

void IngredientScanController::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    if (active) {
        startRecognition();
        m_camera->setActive(true);
    } else {
        // Stopping the camera also switches its torch off.
        m_camera->setActive(false);
        stopRecognition();
    }
    emit activeChanged();
}

void IngredientScanController::setCameraSource(const QString &source)
{
    m_camera->setSource(source);
    // A simulated camera delivers no frames: no recogniser is made for it.
    if (m_active && m_camera->isSimulated())
        stopRecognition();
    else if (m_active)
        startRecognition();
}

QString IngredientScanController::detectedText() const
{
    return m_detections ? m_detections->detectedText() : QString();
}

QStringList IngredientScanController::crossContactWords() const
{
    return m_detections ? m_detections->crossContactWords() : QStringList();
}

QVariantList IngredientScanController::instructionRows()
{
    QVariantList rows;
    for (int n = 1; n <= 3; ++n) {
        rows.append(QVariantMap {{QStringLiteral("number"), QLocale().toString(n)},
            {QStringLiteral("textKey"), QStringLiteral("instruction_%1").arg(n)}});
    }
    return rows;
}

QString IngredientScanController::torchSymbol() const
{
    return torchOn() ? QStringLiteral("bolt.fill") : QStringLiteral("bolt.slash.fill");
}

void IngredientScanController::setRecognizerFactory(TextScanWorker::RecognizerFactory factory)
{
    m_recognizerFactory = std::move(factory);
}

void IngredientScanController::dismissInstructions()
{
    if (m_instructionsShown) {
        m_instructionsShown = false;
        emit instructionsShownChanged();
    }
    if (m_detections && m_detections->hasDetectedWords())
        setSheetShown(true);
}

void IngredientScanController::toggleTorch()
{
    if (!m_camera->torchAvailable())
        return;
    m_camera->setTorch(!m_camera->torchOn());
}

void IngredientScanController::resetDetection()
{
    if (m_detections)
        m_detections->reset();
}

void IngredientScanController::closeSheet()
{
    setSheetShown(false);
}

void IngredientScanController::save()
{
    if (m_saveEnabled)
        emit saveScanResult(detectedText());
}

void IngredientScanController::openSheetOnDetection()
{
    // Only the flag's rise counts, and only once the card is gone: "got it" opens the panel otherwise.
    if (m_detections && m_detections->hasDetectedWords() && !m_instructionsShown)
        setSheetShown(true);
}

void IngredientScanController::setSheetShown(bool shown)
{
    if (m_sheetShown == shown)
        return;
    m_sheetShown = shown;
    emit sheetShownChanged();
}

void IngredientScanController::startRecognition()
{
    if (m_worker || !m_detections || m_camera->isSimulated())
        return;
    m_worker = m_recognizerFactory ? std::make_unique<TextScanWorker>(m_checker, m_detections, m_recognizerFactory)
                                   : std::make_unique<TextScanWorker>(m_checker, m_detections);
    m_relay = std::make_shared<FrameRelay>(m_worker.get());
    m_camera->addFrameConsumer(m_relay);
    emit recognisingChanged();
}

void IngredientScanController::stopRecognition(Notify notify)
{
    if (!m_worker)
        return;
    m_camera->removeFrameConsumer(m_relay.get());
    m_relay->detach();
    m_relay.reset();
    // Returns at once: a recognition in flight is cancelled and its result dropped.
    m_worker.reset();
    if (notify == Notify::Yes)
        emit recognisingChanged();
}

} // namespace ostrel
