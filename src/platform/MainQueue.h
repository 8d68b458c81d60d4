#pragma once

#include <QObject>

#include <chrono>
#include <functional>

namespace ostrel {

/// Work handed to the main thread: "now" (a later turn of the event loop, after the caller returns) or after
/// a delay. Each piece of work is tied to a context object that lives on the main thread; work whose context
/// has been destroyed by the time it is due is dropped, so a screen that went away is never called back.
/// Callable from any thread: workers hand their results to the main thread through it.
///
/// Work runs in the order it was posted when due at the same time. Tests replace the real event-loop backend
/// with a ManualMainQueue to run pending and delayed work deterministically.
class MainQueue
{
public:
    using Work = std::function<void()>;

    /// Where posted work goes; the default backend uses the application's event loop and timers.
    class Backend
    {
    public:
        virtual ~Backend() = default;
        /// context may be null (work with no owner, never dropped). Called from any thread.
        virtual void schedule(QObject *context, std::chrono::milliseconds delay, Work work) = 0;
    };

    /// Runs work on the main thread in a later turn of the event loop, unless context is gone by then.
    static void post(QObject *context, Work work);
    /// Runs work on the main thread once delay has passed, unless context is gone by then.
    static void postAfter(QObject *context, std::chrono::milliseconds delay, Work work);

    /// Installs backend (null restores the event-loop backend); returns the one it replaces. Tests only, and
    /// not while other threads post.
    static Backend *setBackend(Backend *backend);
};

} // namespace ostrel
