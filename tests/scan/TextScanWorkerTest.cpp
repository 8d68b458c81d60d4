/*
 * Tests the worker that runs text recognition on camera frames off the main thread and publishes
 * flagged words into a TextDetections. A scripted recogniser stands in at the recogniser seam.
 * Each frame carries its id as image text, and the Script maps ids to the words returned. The
 * Script can also hold a recognise() call open, so a test can submit, cancel or destroy things
 * mid-read. Shared state is read through Script::locked, and waitUntil polls until the worker's
 * thread catches up before each expectation.
 */
#include "scan/text/TextScanWorker.h"

#include "engine/AdditiveChecker.h"
#include "platform/ManualMainQueue.h"
#include "scan/text/TextDetections.h"

#include "WaitUntil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <memory>

namespace ostrel {
namespace {

using test::waitUntil;
using ::testing::ElementsAre;

// What a scripted recogniser reads and what it saw; shared with the test, which outlives the recogniser.
struct Script
{
    QMutex mutex;
    QWaitCondition changed;
    QHash<QString, RecognisedWords> words; // by frame id
    bool hold = false; // recognise() waits inside until released or cancelled
    bool holdThroughCancel = false; // ... or only until released
    bool inside = false; // a recognise() call is running
    QStringList read; // ids of the frames read, in order
    QList<QRectF> regions;
    bool cancelled = false;
    QThread *madeOn = nullptr;
    QThread *destroyedOn = nullptr;

    // Copies one member out under the mutex, so the test thread never reads a field while the
    // worker thread writes it; locked(&Script::read) returns a snapshot of the list.
    template <typename T>
    T locked(T Script::*member)
    {
        const QMutexLocker lock(&mutex);
        return this->*member;
    }
    void release()
    {
        const QMutexLocker lock(&mutex);
        hold = false;
        // wakeAll lets a recognise() blocked in its hold loop re-check the condition and return.
        changed.wakeAll();
    }
};

// The fake at the recogniser seam: reads a frame by the id written into it.
class ScriptedRecognizer final : public WordRecognizer
{
public:
    explicit ScriptedRecognizer(std::shared_ptr<Script> script)
        : m_script(std::move(script))
    {
        const QMutexLocker lock(&m_script->mutex);
        // Recorded with a wake, so a test can wait for construction and then check which thread
        // built the recogniser.
        m_script->madeOn = QThread::currentThread();
        m_script->changed.wakeAll();
    }
    ~ScriptedRecognizer() override
    {
        const QMutexLocker lock(&m_script->mutex);
        m_script->destroyedOn = QThread::currentThread();
    }

    RecognisedWords recognise(const QImage &frame, const QRectF &regionOfInterest) override
    {
        QMutexLocker lock(&m_script->mutex);
        // The id comes from the image text key set by frame(), so a test can tell which submitted
        // frame was read even after frames replace each other.
        const QString id = frame.text(QStringLiteral("id"));
        m_script->read.append(id);
        m_script->regions.append(regionOfInterest);
        m_script->changed.wakeAll();
        m_script->inside = true;
        // Blocks while held. A cancel ends the wait unless holdThroughCancel is set, in which case
        // only release() does. The mutex is released during the wait, so the test can still read
        // and change the script.
        while (m_script->hold && (m_script->holdThroughCancel || !m_script->cancelled))
            m_script->changed.wait(&m_script->mutex);
        m_script->inside = false;
        // An id missing from words yields an empty list, which is how the "blank" frame reads no
        // words.
        return m_script->words.value(id);
    }

    void cancel() override
    {
        const QMutexLocker lock(&m_script->mutex);
        m_script->cancelled = true;
        m_script->changed.wakeAll();
    }

private:
    std::shared_ptr<Script> m_script;
};

QImage frame(const QString &id, QSize size = QSize(64, 36))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setText(QStringLiteral("id"), id);
    return image;
}

RecognisedWords words(std::initializer_list<const char *> texts)
{
    RecognisedWords result;
    // Boxes step right by 0.1 per word, so the second word's box starts at x 0.2, which the first
    // test checks.
    qreal x = 0.1;
    for (const char *text : texts) {
        result.append({QString::fromUtf8(text), QRectF(x, 0.5, 0.05, 0.02), 0.9f});
        x += 0.1;
    }
    return result;
}

class TextScanWorkerTest : public ::testing::Test
{
protected:
    std::unique_ptr<TextScanWorker> makeWorker(TextDetections *target)
    {
        // The factory captures the shared Script by value, so each recogniser it makes keeps the
        // script alive after the fixture is gone.
        return std::make_unique<TextScanWorker>(
            checker, target, [script = script] { return std::make_unique<ScriptedRecognizer>(script); });
    }

    const AdditiveChecker checker;
    const std::shared_ptr<Script> script = std::make_shared<Script>();
    TextDetections detections;
};

TEST_F(TextScanWorkerTest, ReadsTheNewestFrameWhenFreeAndDropsTheOthers)
{
    script->words.insert(QStringLiteral("1"), words({"milk,"}));
    script->words.insert(QStringLiteral("4"), words({"sugar", "(E120)"}));
    // Holds the first read open, so frames 2 to 4 arrive while the worker is busy.
    script->hold = true;
    QList<QThread *> publishedOn;
    QObject::connect(
        &detections, &TextDetections::detectedTextChanged, [&] { publishedOn.append(QThread::currentThread()); });
    auto worker = makeWorker(&detections);

    worker->submitFrame(frame(QStringLiteral("1")));
    ASSERT_TRUE(waitUntil([&] { return script->locked(&Script::read).size() == 1; }));
    // Arriving while the first is read: each replaces the one waiting before it.
    for (const char *id : {"2", "3", "4"})
        worker->submitFrame(frame(QString::fromLatin1(id)));
    script->release();

    // Frame 4's words are "sugar" and "(E120)". Only the second is flagged, so the published text
    // is e120 and the single box is that word's, starting at x 0.2.
    ASSERT_TRUE(waitUntil([&] { return detections.detectedText() == QStringLiteral("e120"); }));
    EXPECT_THAT(script->locked(&Script::read), ElementsAre("1", "4"));
    // Two publications, one for each frame read, both delivered on the main thread.
    EXPECT_THAT(publishedOn, ElementsAre(qApp->thread(), qApp->thread()));
    EXPECT_EQ(detections.boundingBoxes(), QList<QRectF> {QRectF(0.2, 0.5, 0.05, 0.02)});
}

TEST_F(TextScanWorkerTest, MakesItsRecognizerOffTheMainThreadBeforeTheFirstFrame)
{
    auto worker = makeWorker(&detections);
    ASSERT_TRUE(waitUntil([&] { return script->locked(&Script::madeOn) != nullptr; }));
    // The recogniser is built on the worker's thread, before any frame is submitted.
    EXPECT_NE(script->locked(&Script::madeOn), qApp->thread());
    EXPECT_TRUE(script->locked(&Script::read).isEmpty());
}

TEST_F(TextScanWorkerTest, ReadsTheRegionOfInterestOrTheRegionTheScreenMarks)
{
    script->words.insert(QStringLiteral("hd"), words({"whey"}));
    auto worker = makeWorker(&detections);
    worker->submitFrame(frame(QStringLiteral("hd"), QSize(1920, 1080)));
    ASSERT_TRUE(waitUntil([&] { return script->locked(&Script::regions).size() == 1; }));
    const QRectF region = script->locked(&Script::regions).value(0);
    // With no region marked, 0.9 of the 1080-pixel height is 972 pixels and 0.50625 of the
    // 1920-pixel width is also 972, so the default is a centred square: x is (1 - 0.50625) / 2 =
    // 0.246875 and y is (1 - 0.9) / 2 = 0.05.
    EXPECT_DOUBLE_EQ(region.x(), 0.246875);
    EXPECT_DOUBLE_EQ(region.y(), 0.05);
    EXPECT_DOUBLE_EQ(region.width(), 0.50625);
    EXPECT_DOUBLE_EQ(region.height(), 0.9);

    const QRectF marked(0.1, 0.2, 0.8, 0.3);
    // A marked region reaches the recogniser unchanged.
    worker->setRegionOfInterest(marked);
    worker->submitFrame(frame(QStringLiteral("hd"), QSize(1920, 1080)));
    ASSERT_TRUE(waitUntil([&] { return script->locked(&Script::regions).size() == 2; }));
    EXPECT_EQ(script->locked(&Script::regions).value(1), marked);
}

TEST_F(TextScanWorkerTest, OnlyAFrameWithWordsPublishesThatNothingWasFlagged)
{
    // Holds what the worker posts to the main thread until runPending, so each frame's publication
    // can be counted and applied one at a time.
    ManualMainQueue queue;
    script->words.insert(QStringLiteral("plain"), words({"sugar,", "salt"}));
    auto worker = makeWorker(&detections);

    // The id "blank" has no scripted words, so this frame reads nothing and the detections stay
    // without words.
    worker->submitFrame(frame(QStringLiteral("blank")));
    ASSERT_TRUE(waitUntil([&] { return queue.pendingCount() == 1; }));
    queue.runPending();
    EXPECT_FALSE(detections.hasDetectedWords());
    EXPECT_EQ(detections.detectedText(), QString());

    worker->submitFrame(frame(QStringLiteral("plain")));
    ASSERT_TRUE(waitUntil([&] { return queue.pendingCount() == 1; }));
    queue.runPending();
    EXPECT_TRUE(detections.hasDetectedWords());
    // A frame that read words but flagged none publishes the translated "nothing flagged" message
    // rather than an empty text.
    EXPECT_EQ(detections.detectedText(), qtTrId("ocr_no_flagged_ingredients_found"));
}

TEST_F(TextScanWorkerTest, GoingAwayCancelsTheFrameInFlightWithoutWaitingAndPublishesNothing)
{
    script->words.insert(QStringLiteral("1"), words({"milk"}));
    script->hold = true;
    script->holdThroughCancel = true; // a recogniser slow to notice
    auto worker = makeWorker(&detections);
    worker->submitFrame(frame(QStringLiteral("1")));
    ASSERT_TRUE(waitUntil([&] { return script->locked(&Script::read).size() == 1; }));

    // Destroying the worker cancels the recogniser. With holdThroughCancel set the read keeps
    // running, so this return shows the destructor does not wait for the recognition.
    worker.reset();
    // Returned while the frame is still being read: the main thread never waits for a recognition.
    EXPECT_TRUE(script->locked(&Script::inside));
    EXPECT_TRUE(script->locked(&Script::cancelled));

    script->release();
    // Once released, the recogniser finishes and is destroyed on the worker's thread, not the main
    // one.
    ASSERT_TRUE(waitUntil([&] { return script->locked(&Script::destroyedOn) != nullptr; }));
    EXPECT_NE(script->locked(&Script::destroyedOn), qApp->thread());
    // Delivers any publication queued for the main thread; the cancelled frame must leave the
    // detections empty.
    QCoreApplication::processEvents();
    EXPECT_FALSE(detections.hasDetectedWords());
}

TEST_F(TextScanWorkerTest, ResultsForDetectionsThatWentAwayAreDropped)
{
    auto target = std::make_unique<TextDetections>();
    script->words.insert(QStringLiteral("1"), words({"milk"}));
    script->words.insert(QStringLiteral("2"), words({"eggs"}));
    script->hold = true;
    auto worker = makeWorker(target.get());
    worker->submitFrame(frame(QStringLiteral("1")));
    ASSERT_TRUE(waitUntil([&] { return script->locked(&Script::read).size() == 1; }));
    // The target is destroyed while frame 1 is still held, so that frame's result finds no
    // receiver.
    target.reset();
    script->release();
    // The worker goes on reading; with nowhere to publish, nothing happens.
    worker->submitFrame(frame(QStringLiteral("2")));
    ASSERT_TRUE(waitUntil([&] { return script->locked(&Script::read).size() == 2; }));
    // Runs any queued publications after the target is gone; the test passes if none of them touch
    // it.
    QCoreApplication::processEvents();
}

} // namespace
} // namespace ostrel
