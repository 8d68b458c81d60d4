#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>

namespace ostrel {

/// Starts jobs first come, first served, at most `maxConcurrent` at a time and never two starts closer than
/// `interval`: public search services ban clients that send faster than about one request a second.
class RequestThrottle : public QObject
{
    Q_OBJECT

public:
    /// Called by a job once it is over (its answer arrived or it failed); calling it again does nothing.
    using Release = std::function<void()>;
    using Job = std::function<void(Release)>;

    RequestThrottle(std::chrono::milliseconds interval, int maxConcurrent, QObject *parent = nullptr);

    /// Queues a job. When its turn comes and `context` is gone, it is skipped without taking a turn.
    void submit(QObject *context, Job job);

    void setInterval(std::chrono::milliseconds interval) { m_interval = interval; }
    void setMaxConcurrent(int maxConcurrent);
    [[nodiscard]] std::chrono::milliseconds interval() const { return m_interval; }
    [[nodiscard]] int maxConcurrent() const { return m_maxConcurrent; }
    [[nodiscard]] int running() const { return m_running; }
    [[nodiscard]] int queued() const { return static_cast<int>(m_queue.size()); }

private:
    struct Entry
    {
        QPointer<QObject> context;
        Job job;
    };

    void pump();

    std::chrono::milliseconds m_interval;
    int m_maxConcurrent;
    int m_running = 0;
    std::deque<Entry> m_queue;
    QElapsedTimer m_sinceLastStart;
    QTimer m_wait;
};

} // namespace ostrel
