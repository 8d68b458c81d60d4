#pragma once

#include "platform/MainQueue.h"

#include <QMutex>
#include <QPointer>

#include <chrono>
#include <cstdint>
#include <vector>

namespace ostrel {

/// A main queue driven by hand, for tests: while alive it takes every MainQueue post (from any thread) and
/// runs nothing until the test calls runPending() or advanceBy(). Time is virtual and starts at zero; no
/// timer and no sleep is involved. Installs itself on construction and puts the previous backend back on
/// destruction. Run it from the test's (main) thread.
class ManualMainQueue final : public MainQueue::Backend
{
public:
    ManualMainQueue();
    ~ManualMainQueue() override;
    ManualMainQueue(const ManualMainQueue &) = delete;
    ManualMainQueue &operator=(const ManualMainQueue &) = delete;

    void schedule(const MainQueue::Owner &owner, std::chrono::milliseconds delay, MainQueue::Work work) override;

    /// Runs the work due now, oldest first, including work that it posts for now; returns how many ran
    /// (dropped work is not counted). Stops after a large bound so that work re-posting itself forever fails
    /// a test instead of hanging it.
    int runPending();
    /// Moves virtual time forward by step, running each piece of work when its time comes (work posted on the
    /// way runs too when due within the step); returns how many ran.
    int advanceBy(std::chrono::milliseconds step);

    /// Virtual time since construction.
    [[nodiscard]] std::chrono::milliseconds now() const;
    /// Work not yet run or dropped (including work whose context is already gone).
    [[nodiscard]] int pendingCount() const;

private:
    struct Entry
    {
        std::chrono::milliseconds due;
        std::uint64_t sequence;
        MainQueue::Owner owner;
        MainQueue::Work work;
    };

    /// Takes the earliest entry due at or before limit, if any.
    bool takeDue(std::chrono::milliseconds limit, Entry &entry);

    mutable QMutex m_mutex;
    std::vector<Entry> m_entries;
    std::chrono::milliseconds m_now {0};
    std::uint64_t m_nextSequence = 0;
    MainQueue::Backend *m_previous = nullptr;
};

} // namespace ostrel
