#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace ostrel::test {

/// Runs the event loop until `condition` holds or `bound` passes; returns the
/// condition's last value. A short repeating timer wakes the loop so the
/// condition is checked even when no other event arrives.
template <typename Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds bound = std::chrono::seconds {10})
{
    const QDeadlineTimer deadline(bound);
    QTimer wake;
    wake.start(5);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return condition();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace ostrel::test
