#include "scan/camera/FrameDispatcher.h"

#include "scan/camera/ImageFromVideoFrame.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace ostrel {

/// The consumers and their mailboxes, shared with the converter's work.
struct FrameDispatcher::Outlets
{
    /// A converted frame and the stop token of its run.
    struct Picture
    {
        QImage image;
        std::stop_token stop;
    };

    struct Outlet
    {
        std::shared_ptr<FrameConsumer> consumer;
        std::shared_ptr<LatestWins<Picture>> mailbox;
    };

    explicit Outlets(QThreadPool *pool)
        : pool(pool)
    { }

    std::vector<std::shared_ptr<LatestWins<Picture>>> mailboxes() const
    {
        std::lock_guard lock(mutex);
        std::vector<std::shared_ptr<LatestWins<Picture>>> result;
        result.reserve(outlets.size());
        for (const Outlet &outlet : outlets)
            result.push_back(outlet.mailbox);
        return result;
    }

    QThreadPool *const pool;
    mutable std::mutex mutex;
    std::vector<Outlet> outlets;
    /// The current run: its token goes with every frame offered in it.
    std::stop_source run;
    quint64 droppedByRemovedMailboxes = 0;
};

FrameDispatcher::FrameDispatcher()
    : m_outlets(std::make_shared<Outlets>(&m_pool))
{
    // At most one conversion and one frame per consumer run at once: two consumers in a screen (barcode and
    // text), and room for a removed consumer that is still finishing its frame.
    m_pool.setMaxThreadCount(4);
    m_pool.setObjectName(QStringLiteral("ostrel camera frames"));
    // One conversion per frame, whatever the number of consumers: a converted QImage is shared read-only. Not
    // toImage(): it keeps its conversion inside the frame, which doubles the memory of every frame held (and
    // does so without a lock, so a frame must not be converted on two threads at once).
    m_converter = LatestWins<Offered>::create(
        [outlets = m_outlets](const Offered &offered) {
            if (offered.stop.stop_requested())
                return;
            const auto mailboxes = outlets->mailboxes();
            if (mailboxes.empty())
                return;
            const QImage image = imageFromVideoFrame(offered.frame);
            // The run may have ended during the conversion.
            if (image.isNull() || offered.stop.stop_requested())
                return;
            for (const auto &mailbox : mailboxes)
                mailbox->offer({image, offered.stop});
        },
        &m_pool);
}

FrameDispatcher::~FrameDispatcher()
{
    {
        std::lock_guard lock(m_outlets->mutex);
        m_outlets->run.request_stop();
        m_converter->close();
        for (const auto &outlet : m_outlets->outlets)
            outlet.mailbox->close();
        m_outlets->outlets.clear();
    }
    // Removed consumers' mailboxes were closed when they were removed; whatever is still running, theirs
    // included, runs on this pool. A read that outlived the camera could outlive the application as well.
    m_pool.waitForDone();
}

void FrameDispatcher::addConsumer(std::shared_ptr<FrameConsumer> consumer)
{
    if (!consumer)
        return;
    std::lock_guard lock(m_outlets->mutex);
    auto &outlets = m_outlets->outlets;
    if (std::any_of(outlets.begin(), outlets.end(), [&](const auto &o) { return o.consumer == consumer; }))
        return;
    // The mailbox's work holds the consumer, so a frame in flight finishes even after removal.
    auto mailbox = LatestWins<Outlets::Picture>::create(
        [consumer](const Outlets::Picture &picture) {
            if (!picture.stop.stop_requested())
                consumer->processFrame(picture.image, picture.stop);
        },
        m_outlets->pool);
    outlets.push_back({std::move(consumer), std::move(mailbox)});
}

void FrameDispatcher::removeConsumer(const FrameConsumer *consumer)
{
    std::lock_guard lock(m_outlets->mutex);
    auto &outlets = m_outlets->outlets;
    const auto removed = std::remove_if(outlets.begin(), outlets.end(), [&](const auto &o) {
        if (o.consumer.get() != consumer)
            return false;
        o.mailbox->close();
        m_outlets->droppedByRemovedMailboxes += o.mailbox->dropped();
        return true;
    });
    outlets.erase(removed, outlets.end());
}

bool FrameDispatcher::hasConsumers() const
{
    std::lock_guard lock(m_outlets->mutex);
    return !m_outlets->outlets.empty();
}

void FrameDispatcher::offer(const QVideoFrame &frame)
{
    if (!frame.isValid())
        return;
    std::stop_token stop;
    {
        std::lock_guard lock(m_outlets->mutex);
        if (m_outlets->outlets.empty())
            return;
        stop = m_outlets->run.get_token();
    }
    m_converter->offer({frame, std::move(stop)});
}

void FrameDispatcher::dropFramesInFlight()
{
    std::lock_guard lock(m_outlets->mutex);
    m_outlets->run.request_stop();
    m_outlets->run = std::stop_source();
    // What waits is let go at once rather than when its worker comes to it: a camera frame is megabytes.
    m_converter->discardWaiting();
    for (const auto &outlet : m_outlets->outlets)
        outlet.mailbox->discardWaiting();
}

quint64 FrameDispatcher::droppedFrames() const
{
    std::lock_guard lock(m_outlets->mutex);
    quint64 dropped = m_converter->dropped() + m_outlets->droppedByRemovedMailboxes;
    for (const auto &outlet : m_outlets->outlets)
        dropped += outlet.mailbox->dropped();
    return dropped;
}

bool FrameDispatcher::waitUntilIdle(std::chrono::milliseconds timeout)
{
    // The converter hands its last frame to the mailboxes before it goes idle, so waiting in this order sees
    // every frame through.
    if (!m_converter->waitUntilIdle(timeout))
        return false;
    for (const auto &mailbox : m_outlets->mailboxes()) {
        if (!mailbox->waitUntilIdle(timeout))
            return false;
    }
    return true;
}

} // namespace ostrel
