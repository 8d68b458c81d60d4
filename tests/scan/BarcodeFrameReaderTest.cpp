#include "scan/barcode/BarcodeFrameReader.h"
#include "BarcodePictures.h"
#include "WaitUntil.h"
#include "platform/ManualMainQueue.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <memory>

namespace ostrel {
namespace {

using ZXing::BarcodeFormat;

const QString code = QStringLiteral("5000159407236");

QImage frameOf(const QString &text)
{
    return test::symbolImage(text.size() == 8 ? BarcodeFormat::EAN8 : BarcodeFormat::EAN13, text, 3, 10);
}

/// The codes reader reports from now on.
std::shared_ptr<QStringList> recordReads(BarcodeFrameReader &reader)
{
    auto reads = std::make_shared<QStringList>();
    QObject::connect(&reader, &BarcodeFrameReader::codeRead, [reads](const QString &read) { reads->append(read); });
    return reads;
}

TEST(BarcodeFrameReaderTest, ReportsACodeOnTheMainThread)
{
    BarcodeFrameReader reader;
    reader.setActive(true);
    QStringList codes;
    QThread *reportedOn = nullptr;
    QObject::connect(&reader, &BarcodeFrameReader::codeRead, [&](const QString &read) {
        codes.append(read);
        reportedOn = QThread::currentThread();
    });

    // As the camera hands frames over: from a thread of its own.
    QtConcurrent::run([&reader] { reader.submitFrame(frameOf(code)); }).waitForFinished();
    ASSERT_TRUE(test::waitUntil([&] { return !codes.isEmpty(); }));
    EXPECT_EQ(codes, QStringList {code});
    EXPECT_EQ(reportedOn, QThread::currentThread());

    // The same through the camera's consumer interface, which reads on the calling worker.
    const std::shared_ptr<FrameConsumer> consumer = reader.consumer();
    QtConcurrent::run([consumer] {
        consumer->processFrame(frameOf(QStringLiteral("96385074")), {});
    }).waitForFinished();
    ASSERT_TRUE(test::waitUntil([&] { return codes.size() == 2; }));
    EXPECT_EQ(codes.last(), QStringLiteral("96385074"));
    EXPECT_EQ(reportedOn, QThread::currentThread());
}

TEST(BarcodeFrameReaderTest, ReadsNothingWhileInactive)
{
    ManualMainQueue mainQueue;
    BarcodeFrameReader reader;
    const auto reads = recordReads(reader);
    reader.consumer()->processFrame(frameOf(code), {});
    reader.submitFrame(frameOf(code));
    EXPECT_EQ(reader.framesRead(), 0u);
    mainQueue.runPending();
    EXPECT_TRUE(reads->isEmpty());

    reader.setActive(true);
    reader.consumer()->processFrame(frameOf(code), {});
    EXPECT_EQ(reader.framesRead(), 1u);
    mainQueue.runPending();
    EXPECT_EQ(*reads, QStringList {code});
}

TEST(BarcodeFrameReaderTest, DropsACodeOfAClosedRunOrOfAStoppedCamera)
{
    ManualMainQueue mainQueue;
    BarcodeFrameReader reader;
    const auto reads = recordReads(reader);

    // Read on the worker, not yet handed to the main thread, when the scanner closes...
    reader.setActive(true);
    reader.consumer()->processFrame(frameOf(code), {});
    reader.setActive(false);
    mainQueue.runPending();
    EXPECT_TRUE(reads->isEmpty());

    // ...or closes and opens again: a new run never gets the old picture's code.
    reader.setActive(true);
    reader.consumer()->processFrame(frameOf(code), {});
    reader.setActive(false);
    reader.setActive(true);
    mainQueue.runPending();
    EXPECT_TRUE(reads->isEmpty());

    // ...or the camera stops and asks the read to stop.
    std::stop_source cameraStopped;
    cameraStopped.request_stop();
    const quint64 readBefore = reader.framesRead();
    reader.consumer()->processFrame(frameOf(code), cameraStopped.get_token());
    EXPECT_EQ(reader.framesRead(), readBefore);
    EXPECT_EQ(mainQueue.runPending(), 0);
    EXPECT_TRUE(reads->isEmpty());

    reader.consumer()->processFrame(frameOf(code), {});
    mainQueue.runPending();
    EXPECT_EQ(*reads, QStringList {code});
}

TEST(BarcodeFrameReaderTest, ACodeReadForADestroyedReaderIsDropped)
{
    ManualMainQueue mainQueue;
    auto reader = std::make_unique<BarcodeFrameReader>();
    reader->setActive(true);
    const std::shared_ptr<FrameConsumer> consumer = reader->consumer();
    consumer->processFrame(frameOf(code), {});
    ASSERT_EQ(mainQueue.pendingCount(), 1);

    reader.reset();
    EXPECT_EQ(mainQueue.runPending(), 0);
    // The camera may still hold the consumer for a moment: it reads nothing for a reader that is gone.
    consumer->processFrame(frameOf(code), {});
    EXPECT_EQ(mainQueue.pendingCount(), 0);
}

TEST(BarcodeFrameReaderTest, ReadsTheNewestOfTheFramesThatCameWhileItWasBusy)
{
    // One worker, held busy while the frames come, as by a slow frame.
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    QSemaphore release;
    pool.start([&release] { release.acquire(); });

    BarcodeFrameReader reader(nullptr, &pool);
    reader.setActive(true);
    const auto reads = recordReads(reader);
    const QStringList codes
        = {QStringLiteral("0762111949622"), QStringLiteral("3017620422003"), QStringLiteral("7622210288257"), code};
    for (const QString &text : codes)
        reader.submitFrame(frameOf(text));
    release.release();
    ASSERT_TRUE(test::waitUntil([&] { return !reads->isEmpty(); }));
    pool.waitForDone();
    QCoreApplication::processEvents();

    EXPECT_EQ(*reads, QStringList {code});
    EXPECT_EQ(reader.framesRead(), 1u);
}

} // namespace
} // namespace ostrel
