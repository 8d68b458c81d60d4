/*
 * Checks the MainQueue posting API against two backends. The default backend runs work through the
 * Qt event loop. ManualMainQueue, while it exists, takes over all posts and runs them only when
 * the test calls runPending or advanceBy on a simulated clock. Both must run work by due time and
 * then by posting order, on the main thread even when it is posted from workers. Both must also
 * drop work whose context QObject is destroyed, while work posted with a null context still runs.
 */
#include "platform/MainQueue.h"
#include "platform/ManualMainQueue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace ostrel {
namespace {

using namespace std::chrono_literals;

/// Drives the event loop until done() holds or a generous deadline passes.
bool runEventLoopUntil(const std::function<bool()> &done, std::chrono::milliseconds limit = 5s)
{
    // The deadline is checked only between slices, so the wait can overrun the limit by about one
    // slice.
    QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        // Each nested loop quits after 5 ms, so done() is rechecked about every 5 ms while queued
        // events and timers are handled.
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// --- The event-loop backend -------------------------------------------------------------------------------

TEST(MainQueueTest, RunsPostedWorkLaterInPostingOrderAndDelayedWorkAfterItsDelay)
{
    QObject owner;
    QStringList ran;
    QElapsedTimer clock;
    clock.start();
    qint64 delayedAt = -1;
    // Posted first but due last, after its 60 ms delay.
    MainQueue::postAfter(&owner, 60ms, [&] {
        delayedAt = clock.elapsed();
        ran << QStringLiteral("delayed");
    });
    MainQueue::post(&owner, [&] { ran << QStringLiteral("first"); });
    MainQueue::post(nullptr, [&] { ran << QStringLiteral("second"); });
    // A zero delay runs together with the plain posts, in posting order after them.
    MainQueue::postAfter(&owner, 0ms, [&] { ran << QStringLiteral("third"); });
    // Posting must never run work synchronously inside the caller.
    EXPECT_TRUE(ran.isEmpty()) << "posted work must not run inside the caller";

    ASSERT_TRUE(runEventLoopUntil([&] { return ran.size() == 4; }));
    EXPECT_EQ(ran,
        (QStringList {
            QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third"), QStringLiteral("delayed")}));
    EXPECT_GE(delayedAt, 60);
}

TEST(MainQueueTest, DropsWorkWhoseContextIsDestroyedBeforeItIsDue)
{
    bool ran = false;
    bool witnessRan = false;
    QObject witness;
    {
        auto owner = std::make_unique<QObject>();
        // Both posts belong to an owner that is destroyed at the end of this scope, before the
        // loop ever runs.
        MainQueue::post(owner.get(), [&] { ran = true; });
        MainQueue::postAfter(owner.get(), 20ms, [&] { ran = true; });
    }
    // Destroyed while its delayed work waits on a timer.
    auto waiting = std::make_unique<QObject>();
    MainQueue::postAfter(waiting.get(), 30ms, [&] { ran = true; });
    // Destroys waiting from work run on the loop while its 30 ms timer is still pending.
    MainQueue::post(&witness, [&] { waiting.reset(); });
    // Due at 80 ms, well after the 30 ms work would have run, so this marks the end of the
    // observation.
    MainQueue::postAfter(&witness, 80ms, [&] { witnessRan = true; });

    ASSERT_TRUE(runEventLoopUntil([&] { return witnessRan; }));
    EXPECT_FALSE(ran);
}

TEST(MainQueueTest, WorkPostedFromWorkerThreadsRunsOnTheMainThread)
{
    QObject owner;
    std::atomic<int> offMainThread {0};
    int ran = 0;
    std::vector<std::thread> workers;
    // Four workers post two callbacks each, eight in all, with delays of 0, 5, 10 and 15 ms.
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            auto check = [&] {
                if (QThread::currentThread() != QCoreApplication::instance()->thread())
                    ++offMainThread;
                // A plain int is enough only because every callback runs on the main thread, which
                // is what this test checks.
                ++ran;
            };
            MainQueue::post(&owner, check);
            MainQueue::postAfter(&owner, std::chrono::milliseconds(5 * w), check);
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    ASSERT_TRUE(runEventLoopUntil([&] { return ran == 8; }));
    EXPECT_EQ(offMainThread, 0);
}

TEST(MainQueueTest, WorkerPostsWithAGuardTakenOnTheMainThreadAndDropsWorkOfAGoneOwner)
{
    QStringList ran;
    auto closedScreen = std::make_unique<QObject>();
    QObject openScreen;
    // Guards are taken on the main thread while both objects live; closedGuard becomes null when
    // closedScreen is reset.
    const QPointer<QObject> closedGuard(closedScreen.get());
    const QPointer<QObject> openGuard(&openScreen);
    // The screen closes while its worker is still busy; the worker finishes afterwards.
    closedScreen.reset();
    // The worker posts through a guard that is already null, so this work must be dropped.
    std::thread([&] { MainQueue::post(closedGuard, [&] { ran << QStringLiteral("closed"); }); }).join();
    std::thread([&] { MainQueue::postAfter(openGuard, 5ms, [&] { ran << QStringLiteral("open"); }); }).join();

    // The 5 ms delayed post is due after the plain one, so by the time "open" runs, "closed" would
    // already have run if it had been kept.
    ASSERT_TRUE(runEventLoopUntil([&] { return !ran.isEmpty(); }));
    EXPECT_EQ(ran, QStringList {QStringLiteral("open")});
}

// --- The hand-driven backend ------------------------------------------------------------------------------

TEST(ManualMainQueueTest, RunsWorkInOrderOfDueTimeThenPostingOrder)
{
    // While it lives, MainQueue posts go to this queue, whose clock starts at zero.
    ManualMainQueue queue;
    QObject owner;
    QStringList ran;
    std::vector<std::chrono::milliseconds> ranAt;
    struct Post
    {
        const char *name;
        std::chrono::milliseconds delay;
    };
    // Posted out of delay order; equal delays must keep their posting order.
    const Post posts[] = {{"late", 500ms}, {"now-1", 0ms}, {"soon-1", 300ms}, {"now-2", 0ms}, {"soon-2", 300ms}};
    for (const Post &post : posts) {
        MainQueue::postAfter(&owner, post.delay, [&, post] {
            ran << QLatin1String(post.name);
            ranAt.push_back(queue.now());
        });
    }
    EXPECT_TRUE(ran.isEmpty());

    struct Step
    {
        std::chrono::milliseconds advance;
        QStringList expected;
    };
    // Each advance runs all work due by the new time. 0 ms runs the zero-delay work, 299 ms runs
    // nothing, 1 ms reaches 300, and 1000 ms reaches 1300, passing "late" at 500.
    const Step steps[] = {
        {0ms, {QStringLiteral("now-1"), QStringLiteral("now-2")}},
        {299ms, {}},
        {1ms, {QStringLiteral("soon-1"), QStringLiteral("soon-2")}},
        {1000ms, {QStringLiteral("late")}},
    };
    for (const Step &step : steps) {
        ran.clear();
        queue.advanceBy(step.advance);
        EXPECT_EQ(ran, step.expected) << "after advancing " << step.advance.count() << " ms";
    }
    // During a run, now() equals the work's due time, not the end of the advance: "late" sees 500
    // although the advance ended at 1300.
    EXPECT_EQ(ranAt, (std::vector<std::chrono::milliseconds> {0ms, 0ms, 300ms, 300ms, 500ms}));
    EXPECT_EQ(queue.now(), 1300ms);
    EXPECT_EQ(queue.pendingCount(), 0);
}

TEST(ManualMainQueueTest, WorkPostedByWorkRunsWhenItsTimeComesWithinTheSameAdvance)
{
    ManualMainQueue queue;
    QObject owner;
    QStringList ran;
    MainQueue::post(&owner, [&] {
        ran << QStringLiteral("outer");
        MainQueue::post(&owner, [&] { ran << QStringLiteral("follow-up"); });
        MainQueue::postAfter(&owner, 100ms, [&] { ran << QStringLiteral("chained"); });
    });
    MainQueue::postAfter(&owner, 150ms, [&] { ran << QStringLiteral("independent"); });

    // runPending also runs zero-delay work posted by running work, giving 2. The chained work is
    // due at 100 ms and waits.
    EXPECT_EQ(queue.runPending(), 2);
    EXPECT_EQ(ran, (QStringList {QStringLiteral("outer"), QStringLiteral("follow-up")}));
    // Both the chained work (100 ms) and the independent work (150 ms) fall within the 200 ms
    // advance and run in due order.
    EXPECT_EQ(queue.advanceBy(200ms), 2);
    EXPECT_EQ(ran,
        (QStringList {QStringLiteral("outer"), QStringLiteral("follow-up"), QStringLiteral("chained"),
            QStringLiteral("independent")}));
}

TEST(ManualMainQueueTest, DropsWorkOfDestroyedContextsAndKeepsOwnerlessWork)
{
    ManualMainQueue queue;
    QStringList ran;
    auto screen = std::make_unique<QObject>();
    MainQueue::post(screen.get(), [&] { ran << QStringLiteral("screen now"); });
    MainQueue::postAfter(screen.get(), 500ms, [&] { ran << QStringLiteral("screen later"); });
    MainQueue::postAfter(nullptr, 500ms, [&] { ran << QStringLiteral("ownerless"); });
    // The screen goes away between a first run and its delayed work.
    EXPECT_EQ(queue.runPending(), 1);
    screen.reset();
    // The screen's delayed work is dropped and not counted, so only the ownerless work runs.
    EXPECT_EQ(queue.advanceBy(500ms), 1);
    EXPECT_EQ(ran, (QStringList {QStringLiteral("screen now"), QStringLiteral("ownerless")}));
    EXPECT_EQ(queue.pendingCount(), 0);
}

TEST(ManualMainQueueTest, TakesPostsFromWorkerThreadsAndRunsThemOnTheTestThread)
{
    ManualMainQueue queue;
    QObject owner;
    std::vector<std::thread> workers;
    std::vector<int> perWorker(4, 0);
    std::atomic<int> offTestThread {0};
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < 100; ++i) {
                MainQueue::post(&owner, [&, w] {
                    if (QThread::currentThread() != QCoreApplication::instance()->thread())
                        ++offTestThread;
                    // Not atomic, because runPending runs every callback on the test thread.
                    ++perWorker[static_cast<size_t>(w)];
                });
            }
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    // 4 workers times 100 posts each.
    EXPECT_EQ(queue.runPending(), 400);
    EXPECT_EQ(perWorker, (std::vector<int> {100, 100, 100, 100}));
    EXPECT_EQ(offTestThread, 0);
}

TEST(ManualMainQueueTest, PutsTheEventLoopBackendBackWhenDestroyed)
{
    bool ranByHand = false;
    {
        ManualMainQueue queue;
        MainQueue::post(nullptr, [&] { ranByHand = true; });
        // Runs by hand while the queue still exists.
        queue.runPending();
    }
    EXPECT_TRUE(ranByHand);
    bool ranByLoop = false;
    // The queue is destroyed, so this post goes to the Qt event loop again.
    MainQueue::post(nullptr, [&] { ranByLoop = true; });
    EXPECT_TRUE(runEventLoopUntil([&] { return ranByLoop; }));
}

} // namespace
} // namespace ostrel
