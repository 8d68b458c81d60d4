#pragma once

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

namespace ostrel {

/// Work handed to the main thread: "now" (a later turn of the event loop, after the caller returns) or after
/// a delay. Each piece of work is tied to a context object that lives on the main thread; work whose context
/// has been destroyed by the time it is due is dropped, so a screen that went away is never called back.
/// Callable from any thread: workers hand their results to the main thread through it.
///
/// A worker must not pass a raw context pointer when the context may be destroyed while the worker runs:
/// watching an object that another thread is destroying is a race. It takes a QPointer to the context on the
/// main thread before it starts, and posts with that guard; work for a context gone by then is dropped.
///
/// Work runs in the order it was posted when due at the same time. Tests replace the real event-loop backend
/// with a ManualMainQueue to run pending and delayed work deterministically.
class MainQueue
{
public:
    using Work = std::function<void()>;

    /// Whom a piece of work belongs to: nobody (the work is never dropped), or the context that guard watches.
    struct Owner
    {
        bool owned = false;
        QPointer<QObject> guard;
    };

    /// Where posted work goes; the default backend uses the application's event loop and timers.
    class Backend
    {
    public:
        virtual ~Backend() = default;
        /// Called from any thread; the work is dropped when owner.owned and its guard is null when due.
        virtual void schedule(const Owner &owner, std::chrono::milliseconds delay, Work work) = 0;
    };

    /// Runs work on the main thread in a later turn of the event loop, unless context is gone by then. A null
    /// context owns nothing: the work always runs. The context must be alive during this call.
    static void post(QObject *context, Work work);
    /// Runs work on the main thread once delay has passed, unless context is gone by then.
    static void postAfter(QObject *context, std::chrono::milliseconds delay, Work work);
    /// As post(), for a worker thread: context is a guard taken on the main thread, and a null guard (the
    /// context is already gone) drops the work.
    static void post(const QPointer<QObject> &context, Work work);
    /// As postAfter(), for a worker thread, with a guard as in post().
    static void postAfter(const QPointer<QObject> &context, std::chrono::milliseconds delay, Work work);
    // A guard of a derived type would decay to a raw pointer, read on the worker thread: take a QPointer<QObject>.
    template <typename T>
    static void post(const QPointer<T> &context, Work work) = delete;
    template <typename T>
    static void postAfter(const QPointer<T> &context, std::chrono::milliseconds delay, Work work) = delete;

    /// Installs backend (null restores the event-loop backend); returns the one it replaces. Tests only, and
    /// not while other threads post.
    static Backend *setBackend(Backend *backend);
};

} // namespace ostrel
