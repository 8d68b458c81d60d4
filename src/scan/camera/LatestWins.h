#pragma once

#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace ostrel {

/// Work on a stream of items that may come faster than it finishes: at most one item waits while one is being
/// worked on, and a newer item replaces the waiting one (the older is dropped). The work runs on a thread pool,
/// one item at a time, never on the thread that offers.
///
/// Create with create(); the pool task holds the object, so close() never waits for an item in flight.
template <typename T>
class LatestWins : public std::enable_shared_from_this<LatestWins<T>>
{
    struct Private
    { };

public:
    using Work = std::function<void(const T &)>;

    LatestWins(Private, Work work, QThreadPool *pool)
        : m_work(std::move(work))
        , m_pool(pool)
    { }

    [[nodiscard]] static std::shared_ptr<LatestWins> create(Work work, QThreadPool *pool)
    {
        return std::make_shared<LatestWins>(Private {}, std::move(work), pool);
    }

    /// Callable from any thread; ignored once closed.
    void offer(T item)
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return;
        if (m_waiting)
            ++m_dropped;
        m_waiting = std::move(item);
        if (m_working)
            return;
        m_working = true;
        m_pool->start([self = this->shared_from_this()] { self->drain(); });
    }

    /// No item is worked on after this returns, except one in flight now.
    void close()
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_waiting.reset();
    }

    /// Forgets the item waiting, if any (it is not counted as dropped); later items are worked on as before.
    void discardWaiting()
    {
        std::lock_guard lock(m_mutex);
        m_waiting.reset();
    }

    /// Items replaced before their turn came, since creation.
    [[nodiscard]] quint64 dropped() const
    {
        std::lock_guard lock(m_mutex);
        return m_dropped;
    }

    /// Blocks until nothing waits and nothing is worked on, or timeout passes; true when idle. Only tests wait
    /// (through FrameDispatcher::waitUntilIdle): the main thread never waits for work on frames, and an owner
    /// that must outlive its work joins the pool it gave, as the dispatcher does.
    bool waitUntilIdle(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(m_mutex);
        return m_idle.wait_for(lock, timeout, [this] { return !m_working; });
    }

private:
    void drain()
    {
        for (;;) {
            std::optional<T> item;
            {
                std::lock_guard lock(m_mutex);
                if (m_closed || !m_waiting) {
                    m_waiting.reset();
                    m_working = false;
                    m_idle.notify_all();
                    return;
                }
                item.swap(m_waiting);
            }
            m_work(*item);
        }
    }

    const Work m_work;
    QThreadPool *const m_pool;
    mutable std::mutex m_mutex;
    std::condition_variable m_idle;
    std::optional<T> m_waiting;
    bool m_working = false;
    bool m_closed = false;
    quint64 m_dropped = 0;
};

} // namespace ostrel
