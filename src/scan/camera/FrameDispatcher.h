#pragma once

#include "scan/camera/FrameConsumer.h"
#include "scan/camera/LatestWins.h"

#include <QThreadPool>
#include <QVideoFrame>

#include <chrono>
#include <memory>
#include <stop_token>

namespace ostrel {

/// Takes a camera's frames and hands them to its consumers on worker threads, newest first at every step: one
/// worker converts the newest frame to a QImage, and each consumer gets the newest converted picture whenever it
/// is free (see FrameConsumer). Offering a frame costs the caller a lock and a reference count, so a camera can
/// offer every frame from the main thread.
///
/// Frames belong to the run they were offered in; dropFramesInFlight() ends a run, so a stopped camera's frames
/// never reach a consumer after it stopped. The conversion and the calls into consumers run on a pool of the
/// dispatcher's own, which its destructor joins: once the dispatcher is gone, none of its own work is running.
/// A consumer that hands a picture on to work of its own answers for that work: the text scan worker reads its
/// pictures on the application's pool, where a recognition in flight is cancelled but not waited for (waiting
/// would hold the main thread for a whole recognition) and its result dropped. The barcode reader reads in
/// the consumer's call, so its reading is joined with the rest.
///
/// Thread-safe. Removing a consumer never waits for a frame in flight: the worker keeps the consumer alive until
/// it has finished with it.
class FrameDispatcher
{
public:
    FrameDispatcher();
    /// Asks the consumers to stop the frames they are working on (their stop token) and waits until they have.
    ~FrameDispatcher();
    FrameDispatcher(const FrameDispatcher &) = delete;
    FrameDispatcher &operator=(const FrameDispatcher &) = delete;

    /// Adds a consumer; adding one that is already there does nothing.
    void addConsumer(std::shared_ptr<FrameConsumer> consumer);
    /// Frames offered after this never reach consumer; one it is working on finishes.
    void removeConsumer(const FrameConsumer *consumer);
    [[nodiscard]] bool hasConsumers() const;

    /// Hands the frame on, unless newer frames overtake it. Frames are not converted while nobody consumes them.
    void offer(const QVideoFrame &frame);

    /// Ends the current run (the camera stopped): no frame offered before this reaches a consumer after it
    /// returns, and consumers working on one are asked to stop. Returns at once: a consumer's call already
    /// running ends on its worker. Frames offered later belong to a new run.
    void dropFramesInFlight();

    /// Frames that some consumer did not get because a newer one replaced them, since creation (conversion
    /// included); frames dropped by dropFramesInFlight() are not counted.
    [[nodiscard]] quint64 droppedFrames() const;
    /// Blocks until every offered frame has been worked on or dropped, or timeout passes; true when idle. Tests
    /// only: the main thread never waits for work on frames. It is the one point after which a frame of an
    /// ended run can no longer arrive, which is what those tests check: a later frame cannot show it, since a
    /// newer frame replaces one that waits.
    bool waitUntilIdle(std::chrono::milliseconds timeout);

private:
    struct Outlets;
    /// A frame and the stop token of the run it was offered in.
    struct Offered
    {
        QVideoFrame frame;
        std::stop_token stop;
    };

    // Declared first, so it goes last: joined in the destructor, it never outlives work that reaches the rest.
    QThreadPool m_pool;
    std::shared_ptr<Outlets> m_outlets;
    std::shared_ptr<LatestWins<Offered>> m_converter;
};

} // namespace ostrel
