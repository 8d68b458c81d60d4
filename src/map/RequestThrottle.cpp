#include "map/RequestThrottle.h"

#include <algorithm>
#include <memory>

namespace ostrel {

RequestThrottle::RequestThrottle(std::chrono::milliseconds interval, int maxConcurrent, QObject *parent)
    : QObject(parent)
    , m_interval(interval)
    , m_maxConcurrent(std::max(1, maxConcurrent))
{
    m_wait.setSingleShot(true);
    connect(&m_wait, &QTimer::timeout, this, &RequestThrottle::pump);
}

void RequestThrottle::setMaxConcurrent(int maxConcurrent)
{
    m_maxConcurrent = std::max(1, maxConcurrent);
    pump();
}

void RequestThrottle::submit(QObject *context, Job job)
{
    m_queue.push_back({context, std::move(job)});
    pump();
}

void RequestThrottle::pump()
{
    while (!m_queue.empty() && !m_queue.front().context)
        m_queue.pop_front();
    if (m_queue.empty() || m_running >= m_maxConcurrent || m_wait.isActive())
        return;
    if (m_sinceLastStart.isValid()) {
        const auto elapsed = std::chrono::milliseconds(m_sinceLastStart.elapsed());
        if (elapsed < m_interval) {
            m_wait.start(m_interval - elapsed);
            return;
        }
    }
    Entry entry = std::move(m_queue.front());
    m_queue.pop_front();
    ++m_running;
    m_sinceLastStart.start();
    auto released = std::make_shared<bool>(false);
    QPointer<RequestThrottle> self(this);
    entry.job([self, released] {
        if (*released || !self)
            return;
        *released = true;
        --self->m_running;
        // Not from inside the caller's stack: the next job starts on a fresh turn of the event loop.
        QTimer::singleShot(0, self.data(), &RequestThrottle::pump);
    });
    // The next start waits for the interval (or for a free slot).
    if (!m_queue.empty())
        pump();
}

} // namespace ostrel
