#include "platform/MainQueue.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <atomic>

Q_LOGGING_CATEGORY(lcMainQueue, "ostrel.platform.mainqueue")

namespace ostrel {

namespace {

class EventLoopBackend final : public MainQueue::Backend
{
public:
    void schedule(const MainQueue::Owner &owner, std::chrono::milliseconds delay, MainQueue::Work work) override
    {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app) {
            qCWarning(lcMainQueue) << "No application object: main-queue work dropped";
            return;
        }
        // Hop to the main thread first, whatever thread posts: timers belong to the thread that starts them,
        // and the context guard can only be read safely on the thread that destroys the context. The guard is
        // checked when the work is due, on the main thread.
        auto hop = [owner, delay, work = std::move(work)]() mutable {
            if (owner.owned && !owner.guard)
                return;
            if (delay <= std::chrono::milliseconds::zero()) {
                work();
                return;
            }
            QObject *timerContext = owner.owned ? owner.guard.data() : QCoreApplication::instance();
            QTimer::singleShot(delay, Qt::PreciseTimer, timerContext, std::move(work));
        };
        QMetaObject::invokeMethod(app, std::move(hop), Qt::QueuedConnection);
    }
};

EventLoopBackend &eventLoopBackend()
{
    static EventLoopBackend backend;
    return backend;
}

std::atomic<MainQueue::Backend *> installedBackend {nullptr};

MainQueue::Backend &currentBackend()
{
    MainQueue::Backend *backend = installedBackend.load();
    return backend ? *backend : eventLoopBackend();
}

} // namespace

void MainQueue::post(QObject *context, Work work)
{
    postAfter(context, std::chrono::milliseconds::zero(), std::move(work));
}

void MainQueue::postAfter(QObject *context, std::chrono::milliseconds delay, Work work)
{
    currentBackend().schedule(Owner {context != nullptr, QPointer<QObject>(context)}, delay, std::move(work));
}

void MainQueue::post(const QPointer<QObject> &context, Work work)
{
    postAfter(context, std::chrono::milliseconds::zero(), std::move(work));
}

void MainQueue::postAfter(const QPointer<QObject> &context, std::chrono::milliseconds delay, Work work)
{
    currentBackend().schedule(Owner {true, context}, delay, std::move(work));
}

MainQueue::Backend *MainQueue::setBackend(Backend *backend)
{
    return installedBackend.exchange(backend);
}

} // namespace ostrel
