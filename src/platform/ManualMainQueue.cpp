/*
 * Collects posted work in a mutex-guarded list stamped with a virtual due time and a sequence
 * number, and runs it only when the test asks. schedule() adds entries from any thread;
 * advanceBy() repeatedly takes the earliest due entry through takeDue() and runs it outside the
 * lock, so work may post more work that still runs within the same step. runPending() is
 * advanceBy() with a zero step.
 */
#include "platform/ManualMainQueue.h"

#include <QMutexLocker>

#include <algorithm>

namespace ostrel {

namespace {

// Far beyond any real test; reached only by work that keeps re-posting itself for now.
constexpr int kRunBound = 100000;

} // namespace

// The replaced backend is kept so the destructor can put it back.
ManualMainQueue::ManualMainQueue()
    : m_previous(MainQueue::setBackend(this))
{ }

ManualMainQueue::~ManualMainQueue()
{
    MainQueue::setBackend(m_previous);
}

void ManualMainQueue::schedule(const MainQueue::Owner &owner, std::chrono::milliseconds delay, MainQueue::Work work)
{
    QMutexLocker lock(&m_mutex);
    // A negative delay is clamped to zero, so such work is due now: at now 10, a delay of -5 ms
    // gives due 10.
    const auto due = m_now + std::max(delay, std::chrono::milliseconds::zero());
    m_entries.push_back(Entry {due, m_nextSequence++, owner, std::move(work)});
}

bool ManualMainQueue::takeDue(std::chrono::milliseconds limit, Entry &entry)
{
    QMutexLocker lock(&m_mutex);
    auto earliest = std::min_element(m_entries.begin(), m_entries.end(),
        [](const Entry &a, const Entry &b) { return a.due != b.due ? a.due < b.due : a.sequence < b.sequence; });
    if (earliest == m_entries.end() || earliest->due > limit)
        return false;
    entry = std::move(*earliest);
    m_entries.erase(earliest);
    // Time moves to the entry's due time, so work it posts counts from there: at limit 50, an
    // entry due 30 that posts 10 ms later lands at 40 and still runs in this step.
    m_now = std::max(m_now, entry.due);
    return true;
}

int ManualMainQueue::runPending()
{
    return advanceBy(std::chrono::milliseconds::zero());
}

int ManualMainQueue::advanceBy(std::chrono::milliseconds step)
{
    std::chrono::milliseconds limit;
    {
        QMutexLocker lock(&m_mutex);
        limit = m_now + std::max(step, std::chrono::milliseconds::zero());
    }
    int ran = 0;
    Entry entry;
    // takeDue() is asked again each turn so newly posted work is seen; dropped entries count
    // towards kRunBound too.
    for (int taken = 0; taken < kRunBound && takeDue(limit, entry); ++taken) {
        // Run without the lock: the work may post more work.
        if (entry.owner.owned && !entry.owner.guard)
            continue;
        entry.work();
        ++ran;
    }
    QMutexLocker lock(&m_mutex);
    // Time ends at the limit even when nothing was due.
    m_now = limit;
    return ran;
}

std::chrono::milliseconds ManualMainQueue::now() const
{
    QMutexLocker lock(&m_mutex);
    return m_now;
}

int ManualMainQueue::pendingCount() const
{
    QMutexLocker lock(&m_mutex);
    return static_cast<int>(m_entries.size());
}

} // namespace ostrel
