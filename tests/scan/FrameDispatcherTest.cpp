#include "scan/camera/FrameDispatcher.h"

#include "CameraFakes.h"
#include "scan/camera/VideoFrameFromImage.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using namespace std::chrono_literals;

/// Frame n is a picture whose red channel is n, so what a consumer got tells which frames it got.
QVideoFrame numberedFrame(int n)
{
    return videoFrameFromImage(test::colouredPicture(QColor(n, 0, 0), {8, 8}));
}

QList<int> numbers(const QList<QImage> &frames)
{
    QList<int> result;
    for (const QImage &frame : frames)
        result.append(frame.pixelColor(4, 4).red());
    return result;
}

TEST(FrameDispatcherTest, SlowConsumerGetsTheNewestFrameAndTheRestAreDropped)
{
    FrameDispatcher dispatcher;
    auto slow = std::make_shared<test::RecordingConsumer>();
    auto quick = std::make_shared<test::RecordingConsumer>();
    dispatcher.addConsumer(slow);
    dispatcher.addConsumer(quick);

    slow->hold();
    dispatcher.offer(numberedFrame(1));
    ASSERT_TRUE(slow->waitUntilBusy());
    ASSERT_TRUE(test::waitUntil([&] { return quick->count() == 1; }));
    for (int n = 2; n <= 6; ++n)
        dispatcher.offer(numberedFrame(n));
    // The quick consumer is done with whatever reached it: the slow one still works on frame 1.
    ASSERT_TRUE(test::waitUntil([&] { return !quick->frames().isEmpty() && numbers(quick->frames()).last() == 6; }));
    EXPECT_EQ(numbers(slow->frames()), QList<int>({1}));

    slow->release();
    ASSERT_TRUE(dispatcher.waitUntilIdle(5s));
    EXPECT_EQ(numbers(slow->frames()), QList<int>({1, 6}));
    EXPECT_GE(dispatcher.droppedFrames(), 4u);
    // Every consumer sees frames in the order they came, whatever it missed.
    const QList<int> quickNumbers = numbers(quick->frames());
    EXPECT_TRUE(std::is_sorted(quickNumbers.begin(), quickNumbers.end())) << quickNumbers.size();
}

TEST(FrameDispatcherTest, OfferingNeverWaitsForABusyConsumer)
{
    FrameDispatcher dispatcher;
    auto slow = std::make_shared<test::RecordingConsumer>();
    dispatcher.addConsumer(slow);
    slow->hold();
    dispatcher.offer(numberedFrame(1));
    ASSERT_TRUE(slow->waitUntilBusy());
    // The consumer is stuck: were offering to wait for it, this loop would never end.
    for (int n = 2; n <= 200; ++n)
        dispatcher.offer(numberedFrame(n));
    slow->release();
    ASSERT_TRUE(dispatcher.waitUntilIdle(5s));
    // Frame 1, perhaps the one waiting for the consumer at the release and the one being converted then (a
    // busy machine converts slower than this loop offers), and the newest: nothing queued up.
    const QList<int> got = numbers(slow->frames());
    EXPECT_LE(got.size(), 4);
    EXPECT_EQ(got.first(), 1);
    EXPECT_EQ(got.last(), 200);
}

TEST(FrameDispatcherTest, RemovedConsumerFinishesItsFrameAndGetsNoMore)
{
    FrameDispatcher dispatcher;
    auto consumer = std::make_shared<test::RecordingConsumer>();
    std::weak_ptr<test::RecordingConsumer> watched = consumer;
    dispatcher.addConsumer(consumer);
    consumer->hold();
    dispatcher.offer(numberedFrame(1));
    ASSERT_TRUE(consumer->waitUntilBusy());
    dispatcher.offer(numberedFrame(2));

    // Removing does not wait for the frame in flight: the worker keeps the consumer alive until it is done.
    dispatcher.removeConsumer(consumer.get());
    EXPECT_FALSE(dispatcher.hasConsumers());
    dispatcher.offer(numberedFrame(3));
    auto *raw = consumer.get();
    consumer.reset();
    ASSERT_FALSE(watched.expired());
    raw->release();
    ASSERT_TRUE(test::waitUntil([&] { return watched.expired(); }));
    ASSERT_TRUE(dispatcher.waitUntilIdle(5s));
}

TEST(FrameDispatcherTest, FramesOfAnEndedRunNeverArriveAndTheOneBeingWorkedOnIsAskedToStop)
{
    FrameDispatcher dispatcher;
    auto consumer = std::make_shared<test::RecordingConsumer>();
    dispatcher.addConsumer(consumer);
    consumer->hold();
    dispatcher.offer(numberedFrame(1));
    ASSERT_TRUE(consumer->waitUntilBusy());
    // Frame 2 waits for the consumer (converted or not yet): it is of the run that ends now.
    dispatcher.offer(numberedFrame(2));

    dispatcher.dropFramesInFlight();
    ASSERT_TRUE(test::waitUntil([&] { return !consumer->isBusy(); })) << "frame 1 is given up";
    EXPECT_EQ(consumer->stoppedCount(), 1);
    ASSERT_TRUE(dispatcher.waitUntilIdle(5s));
    EXPECT_EQ(numbers(consumer->frames()), QList<int>({1}));

    // The next run's frames go through as before.
    consumer->release();
    dispatcher.offer(numberedFrame(3));
    ASSERT_TRUE(dispatcher.waitUntilIdle(5s));
    EXPECT_EQ(numbers(consumer->frames()), QList<int>({1, 3}));
    EXPECT_EQ(consumer->stoppedCount(), 1);
}

TEST(FrameDispatcherTest, DestroyingWaitsForTheFrameInFlightAndDeliversNothingAfterwards)
{
    auto dispatcher = std::make_unique<FrameDispatcher>();
    auto consumer = std::make_shared<test::RecordingConsumer>();
    auto removed = std::make_shared<test::RecordingConsumer>();
    dispatcher->addConsumer(consumer);
    dispatcher->addConsumer(removed);
    consumer->hold();
    removed->hold();
    dispatcher->offer(numberedFrame(1));
    ASSERT_TRUE(consumer->waitUntilBusy());
    ASSERT_TRUE(removed->waitUntilBusy());
    dispatcher->offer(numberedFrame(2));
    // A consumer removed while working is waited for as well.
    dispatcher->removeConsumer(removed.get());

    // Both are held: only their stop ends their calls, and the destructor returns once they have.
    dispatcher.reset();
    for (const test::RecordingConsumer *held : {consumer.get(), removed.get()}) {
        EXPECT_FALSE(held->isBusy());
        EXPECT_EQ(held->stoppedCount(), 1);
        EXPECT_EQ(numbers(held->frames()), QList<int>({1}));
    }
    EXPECT_EQ(consumer.use_count(), 1) << "no work of the dispatcher holds a consumer any more";
    EXPECT_EQ(removed.use_count(), 1);
}

TEST(FrameDispatcherTest, FramesAreNotConvertedWithoutConsumers)
{
    FrameDispatcher dispatcher;
    dispatcher.offer(numberedFrame(1));
    EXPECT_TRUE(dispatcher.waitUntilIdle(1s));
    auto consumer = std::make_shared<test::RecordingConsumer>();
    dispatcher.addConsumer(consumer);
    dispatcher.addConsumer(consumer);
    dispatcher.offer(numberedFrame(2));
    ASSERT_TRUE(dispatcher.waitUntilIdle(5s));
    // Added twice, counted once; the frame offered before it came is not delivered late.
    EXPECT_EQ(numbers(consumer->frames()), QList<int>({2}));
}

} // namespace
} // namespace ostrel
