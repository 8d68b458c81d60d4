#pragma once

#include "engine/AdditiveChecker.h"
#include "scan/camera/FrameConsumer.h"
#include "scan/text/TextDetections.h"
#include "scan/text/WordRecognizer.h"

#include <QImage>
#include <QObject>
#include <QRectF>

#include <functional>
#include <memory>

namespace ostrel {

template <typename T>
class LatestWins;

/// Live text recognition for the ingredient-scan screen: reads camera frames off the main thread, flags their
/// words and publishes each frame's result into a TextDetections on the main thread.
///
/// Reading a frame takes longer than the camera takes to deliver the next, so frames are not queued: the worker
/// reads the newest frame whenever it is free, and a frame that arrives while it reads replaces any frame
/// still waiting (latest wins; the others are dropped). One recognition runs at a time per worker, on the
/// application's thread pool, with the worker's own recogniser (made there at construction, so its language
/// data loads while the screen shows its instructions). The main thread only makes the worker, hands frames
/// over and takes results, well under a millisecond each.
///
/// Destroying the worker returns at once: a recognition in flight is cancelled and its result dropped, and the
/// recogniser is released on the pool.
class TextScanWorker
    : public QObject
    , public FrameConsumer
{
    Q_OBJECT

public:
    /// Makes the recogniser; called once, on a pool thread.
    using RecognizerFactory = std::function<std::unique_ptr<WordRecognizer>()>;

    /// Reads with Tesseract in its default settings and flags by the checker's tables into detections, which
    /// may be null (nothing is published) and may go away before the worker does.
    TextScanWorker(const AdditiveChecker &checker, TextDetections *detections, QObject *parent = nullptr);
    /// Reads with what factory makes.
    TextScanWorker(const AdditiveChecker &checker, TextDetections *detections, RecognizerFactory factory,
        QObject *parent = nullptr);
    ~TextScanWorker() override;

    /// Hands a frame over (any format; the frame as the camera delivers it). Callable from any thread; returns
    /// at once. A null frame is ignored.
    void submitFrame(const QImage &frame);
    /// The same, for a camera that delivers to frame consumers; a frame of a camera that stopped is not taken.
    void processFrame(const QImage &frame, const std::stop_token &stop) override
    {
        if (!stop.stop_requested())
            submitFrame(frame);
    }

    /// The part of each frame to read, in normalised frame coordinates (0 to 1, origin top left), as the screen
    /// marks it over the preview. Empty (the default): the centred square of TextRecognizer::regionOfInterest().
    /// Callable from any thread; frames handed over later are read in the new region.
    void setRegionOfInterest(const QRectF &region);

private:
    struct Shared;
    static void readFrame(const std::shared_ptr<Shared> &shared, const QImage &frame);

    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<LatestWins<QImage>> m_frames;
};

} // namespace ostrel
