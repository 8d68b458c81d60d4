#include "scan/text/TextScanWorker.h"

#include "platform/FreedMemory.h"
#include "platform/MainQueue.h"
#include "scan/camera/LatestWins.h"
#include "scan/text/TextRecognizer.h"
#include "scan/text/WordFlagger.h"

#include <QMutex>
#include <QPointer>
#include <QThreadPool>

#include <atomic>
#include <utility>

namespace ostrel {

// What the worker shares with the frames being read on the pool; the reading task keeps it alive until it
// ends, so the worker can go away without waiting for a recognition to finish.
struct TextScanWorker::Shared
{
    Shared(const AdditiveChecker &checker, RecognizerFactory makeRecognizer, QObject *owner, TextDetections *target)
        : flagger(checker)
        , factory(std::move(makeRecognizer))
        , guard(owner)
        , detections(target)
    { }

    // Runs on a pool thread (see ~TextScanWorker()), when the last frame in flight is done with.
    ~Shared()
    {
        recognizer.reset();
        // The language data is a hundred thousand small blocks, which the allocator would keep after they are
        // freed: the screen that goes gives them back to the system.
        FreedMemory::release();
    }
    Shared(const Shared &) = delete;
    Shared &operator=(const Shared &) = delete;

    const WordFlagger flagger;
    const RecognizerFactory factory;
    // Both taken on the main thread at construction; a reading task only copies them into posted work, which
    // reads them on the main thread.
    const QPointer<QObject> guard;
    const QPointer<TextDetections> detections;
    std::atomic<bool> stopped {false};

    QMutex mutex;
    // Guarded by mutex. The recogniser is made by the first reading task and used only by reading tasks, one
    // at a time; the worker's end reaches it (under the mutex) to cancel it.
    std::unique_ptr<WordRecognizer> recognizer;
    QRectF region;
};

TextScanWorker::TextScanWorker(const AdditiveChecker &checker, TextDetections *detections, QObject *parent)
    : TextScanWorker(
        checker, detections, [] { return std::make_unique<TextRecognizer>(); }, parent)
{ }

TextScanWorker::TextScanWorker(
    const AdditiveChecker &checker, TextDetections *detections, RecognizerFactory factory, QObject *parent)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>(checker, std::move(factory), this, detections))
    , m_frames(LatestWins<QImage>::create(
          [shared = m_shared](const QImage &frame) { readFrame(shared, frame); }, QThreadPool::globalInstance()))
{
    // A null frame only makes the recogniser: its language data loads before the first frame comes.
    m_frames->offer(QImage());
}

TextScanWorker::~TextScanWorker()
{
    m_frames->close();
    m_shared->stopped = true;
    {
        const QMutexLocker lock(&m_shared->mutex);
        if (m_shared->recognizer)
            m_shared->recognizer->cancel();
    }
    // Unloading Tesseract's data takes a while too: whether or not a frame is still being read, the last
    // reference is dropped on a pool thread, never here.
    if (QThreadPool *pool = QThreadPool::globalInstance())
        pool->start([shared = std::move(m_shared), frames = std::move(m_frames)] {});
}

void TextScanWorker::submitFrame(const QImage &frame)
{
    if (!frame.isNull())
        m_frames->offer(frame);
}

void TextScanWorker::setRegionOfInterest(const QRectF &region)
{
    const QMutexLocker lock(&m_shared->mutex);
    m_shared->region = region;
}

void TextScanWorker::readFrame(const std::shared_ptr<Shared> &shared, const QImage &frame)
{
    WordRecognizer *recognizer = nullptr;
    QRectF region;
    {
        const QMutexLocker lock(&shared->mutex);
        recognizer = shared->recognizer.get();
        region = shared->region;
    }
    if (!recognizer) {
        std::unique_ptr<WordRecognizer> made = shared->factory();
        const QMutexLocker lock(&shared->mutex);
        shared->recognizer = std::move(made);
        recognizer = shared->recognizer.get();
        if (shared->stopped)
            recognizer->cancel();
    }
    if (frame.isNull() || shared->stopped)
        return;

    if (region.isEmpty())
        region = TextRecognizer::regionOfInterest(frame.size());
    FlaggedWords result = shared->flagger.flag(recognizer->recognise(frame, region));
    // A frame cancelled by the worker's end is no result.
    if (shared->stopped)
        return;
    MainQueue::post(shared->guard, [detections = shared->detections, result = std::move(result)] {
        if (detections)
            detections->publish(result);
    });
}

} // namespace ostrel
