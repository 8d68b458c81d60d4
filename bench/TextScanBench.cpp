// Live text recognition of the ingredient scan: how long Tesseract takes per frame and how well it reads, for
// several language sets and page layouts (the figures the default settings are chosen by), and the time from a
// still ingredient list in the region of interest to its flagged words published on the main thread, with the
// longest the main thread was kept busy meanwhile. Target: under 1.5 s to the words; the main thread never
// busy for more than 8 ms at a time.
#include "IngredientRenders.h"

#include "engine/AdditiveChecker.h"
#include "platform/MainQueue.h"
#include "scan/text/TextDetections.h"
#include "scan/text/TextRecognizer.h"
#include "scan/text/TextScanWorker.h"
#include "scan/text/WordFlagger.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <numeric>

#include <time.h>

namespace ostrel {
namespace {

using test::IngredientRender;

const QList<IngredientRender> &renders()
{
    static const QList<IngredientRender> all = test::ingredientRenders();
    return all;
}

const QList<QImage> &renderedFrames()
{
    static const QList<QImage> frames = [] {
        QList<QImage> result;
        for (const IngredientRender &render : renders())
            result.append(test::renderIngredientFrame(render));
        return result;
    }();
    return frames;
}

const WordFlagger &flagger()
{
    static const AdditiveChecker checker;
    static const WordFlagger instance(checker);
    return instance;
}

// Processor time of the calling thread: the recogniser runs on one thread, so this is its whole cost, and
// unlike the elapsed time it does not grow when other programs load the machine.
double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The configurations compared: language sets and page layouts.
const QList<QStringList> &languageSets()
{
    static const QList<QStringList> sets = {
        {QStringLiteral("eng")},
        TextRecognizer::tesseractLanguages(TextRecognizer::recognitionLanguages()),
        TextRecognizer::tesseractLanguages(TextRecognizer::recognitionLanguages()) << QStringLiteral("fra"),
        {QStringLiteral("eng"), QStringLiteral("deu"), QStringLiteral("fra"), QStringLiteral("nld"),
            QStringLiteral("spa")},
        {QStringLiteral("eng"), QStringLiteral("fra"), QStringLiteral("nld"), QStringLiteral("spa"),
            QStringLiteral("ita"), QStringLiteral("deu")},
        TextRecognizer::defaultSettings().languages,
    };
    return sets;
}

constexpr TextRecognizer::PageLayout kLayouts[] = {
    TextRecognizer::PageLayout::Automatic,
    TextRecognizer::PageLayout::SingleColumn,
    TextRecognizer::PageLayout::SingleBlock,
    TextRecognizer::PageLayout::SparseText,
};

// Every render read once per iteration, with a language set (first argument), a page layout (second) and
// with or without straightening the page (third): time per frame, how many of the flagged words came through
// on the clean renders and on all, false flags, and the words read on frames without text.
void BM_RecognitionSweep(benchmark::State &state)
{
    TextRecognizer::Settings settings = TextRecognizer::defaultSettings();
    settings.languages = languageSets().at(state.range(0));
    settings.layout = kLayouts[state.range(1)];
    settings.straighten = state.range(2) != 0;
    QElapsedTimer loading;
    loading.start();
    TextRecognizer recognizer(settings);
    const double loadMs = double(loading.nsecsElapsed()) / 1e6;
    state.SetLabel(recognizer.loadedLanguages().join(u'+').toStdString() + " psm "
        + std::to_string(int(settings.layout)) + (settings.straighten ? "" : " not straightened"));
    const QList<QImage> &frames = renderedFrames();

    std::vector<double> frameMs;
    double cpuMs = 0;
    int expectedClean = 0, foundClean = 0, expectedAll = 0, foundAll = 0, falseFlags = 0;
    for (auto _ : state) {
        for (qsizetype i = 0; i < frames.size(); ++i) {
            QElapsedTimer timer;
            timer.start();
            const double cpuBefore = threadCpuMs();
            const RecognisedWords words
                = recognizer.recognise(frames[i], TextRecognizer::regionOfInterest(frames[i].size()));
            cpuMs += threadCpuMs() - cpuBefore;
            frameMs.push_back(double(timer.nsecsElapsed()) / 1e6);
            const test::FlagScore score = test::scoreFlags(flagger(), renders()[i].text, flagger().flag(words).words);
            expectedAll += int(score.expected.size());
            foundAll += score.found();
            falseFlags += int(score.falseFlags.size());
            if (renders()[i].isClean()) {
                expectedClean += int(score.expected.size());
                foundClean += score.found();
            }
        }
    }
    int junkWords = 0;
    for (const auto &[name, frame] : test::framesWithoutText())
        junkWords += int(recognizer.recognise(frame, TextRecognizer::regionOfInterest(frame.size())).size());
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["junk_words"] = junkWords;
    state.counters["load_ms"] = loadMs;
    state.counters["frame_ms_mean"] = std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / double(frameMs.size());
    state.counters["frame_ms_max"] = frameMs.back();
    state.counters["frame_cpu_ms_mean"] = cpuMs / double(frameMs.size());
    state.counters["recall_clean"] = double(foundClean) / expectedClean;
    state.counters["recall_all"] = double(foundAll) / expectedAll;
    state.counters["false_flags"] = falseFlags;
}
BENCHMARK(BM_RecognitionSweep)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), benchmark::CreateDenseRange(0, 3, 1), {1}})
    ->Args({5, 1, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One frame of the English list, at the camera's two sizes (1080p and 4K), with the region shrunk to at most
// the second argument's pixels (0: never shrunk).
void BM_RecogniseFrame(benchmark::State &state)
{
    IngredientRender render = renders().first();
    render.frameSize = state.range(0) == 0 ? QSize(1920, 1080) : QSize(3840, 2160);
    render.pixelSize *= render.frameSize.height() / 1080;
    const QImage frame = test::renderIngredientFrame(render);
    TextRecognizer::Settings settings = TextRecognizer::defaultSettings();
    settings.maximumSide = int(state.range(1));
    TextRecognizer recognizer(settings);
    const QRectF region = TextRecognizer::regionOfInterest(frame.size());
    int flagged = 0;
    for (auto _ : state) {
        const RecognisedWords words = recognizer.recognise(frame, region);
        flagged = int(flagger().flag(words).words.size());
    }
    state.SetLabel(std::to_string(frame.width()) + "x" + std::to_string(frame.height()) + ", region at most "
        + std::to_string(settings.maximumSide) + " px");
    state.counters["flagged"] = flagged;
}
BENCHMARK(BM_RecogniseFrame)
    ->Args({0, TextRecognizer::defaultSettings().maximumSide})
    ->ArgsProduct({{1}, {0, 1600, 1200, 1000, 800}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Cleaning and testing the words of one frame (the part of the pipeline that is ours).
void BM_FlagFrameWords(benchmark::State &state)
{
    RecognisedWords words;
    for (const QString &piece : test::ingredientLists().first().second.split(u' '))
        words.append({piece, QRectF(0.1, 0.1, 0.05, 0.02), 0.9f});
    for (auto _ : state)
        benchmark::DoNotOptimize(flagger().flag(words));
    state.counters["words"] = double(words.size());
}
BENCHMARK(BM_FlagFrameWords)->Unit(benchmark::kMicrosecond);

// Making a flagger (on the main thread, with its worker or its results sheet): the keywords of every language
// lower-cased into one set.
void BM_MakeFlagger(benchmark::State &state)
{
    const AdditiveChecker checker;
    for (auto _ : state)
        benchmark::DoNotOptimize(WordFlagger(checker));
}
BENCHMARK(BM_MakeFlagger)->Unit(benchmark::kMicrosecond);

// The main queue of the event loop, timing every piece of work it runs: how long the worker's publications
// keep the main thread.
class TimedMainQueue final : public MainQueue::Backend
{
public:
    TimedMainQueue() { MainQueue::setBackend(this); }
    ~TimedMainQueue() override { MainQueue::setBackend(nullptr); }

    void schedule(const MainQueue::Owner &owner, std::chrono::milliseconds delay, MainQueue::Work work) override
    {
        // Hop to the main thread first, as the event loop's own main queue does (workers post from theirs).
        auto run = [this, owner, delay, work = std::move(work)] {
            if (owner.owned && !owner.guard)
                return;
            const auto timed = [this, work] {
                QElapsedTimer timer;
                timer.start();
                work();
                longestMs = std::max(longestMs.load(), double(timer.nsecsElapsed()) / 1e6);
            };
            if (delay <= std::chrono::milliseconds::zero())
                timed();
            else
                QTimer::singleShot(delay, qApp, timed);
        };
        QMetaObject::invokeMethod(qApp, std::move(run), Qt::QueuedConnection);
    }

    std::atomic<double> longestMs {0};
};

// From a still ingredient list in the region of interest to its flagged words published on the main thread,
// with frames arriving at 30 per second.
// - Arg 0: a new worker (its language data still loading) gets the list as its first frame.
// - Arg 1: the worker has just started reading another list when this one comes into view: the longest wait
//   of a warm worker, one frame's reading and then the next.
// - Arg 2: no worker at all, only the camera's timer: how late the event loop's ticks come on this machine
//   anyway, the baseline for the gaps of the other two.
// main_work_ms_max is the longest that making the worker, handing a frame over or taking a result kept the
// main thread;
// main_gap_ms_max the longest gap between two ticks of a 1 ms timer, which also counts the machine's own
// scheduling.
void BM_StillListToFlags(benchmark::State &state)
{
    const int mode = int(state.range(0));
    const QImage list = renderedFrames().first();
    IngredientRender otherRender = renders().first();
    otherRender.text = test::ingredientLists().at(3).second;
    const QImage other = test::renderIngredientFrame(otherRender);
    const AdditiveChecker checker;
    TimedMainQueue mainQueue;
    std::vector<double> latencies;
    double longestGapMs = 0;
    double longestMainMs = 0;

    TextDetections detections;
    std::unique_ptr<TextScanWorker> warmWorker;
    if (mode == 1)
        warmWorker = std::make_unique<TextScanWorker>(checker, &detections);
    const auto pause = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };

    for (auto _ : state) {
        std::unique_ptr<TextScanWorker> coldWorker;
        TextScanWorker *worker = warmWorker.get();
        if (mode == 0) {
            detections.reset();
            QElapsedTimer making;
            making.start();
            coldWorker = std::make_unique<TextScanWorker>(checker, &detections);
            longestMainMs = std::max(longestMainMs, double(making.nsecsElapsed()) / 1e6);
            worker = coldWorker.get();
        } else if (mode == 1) {
            pause(1500); // the previous round's frames drain
            detections.reset();
            worker->submitFrame(other);
            pause(5);
        }

        QEventLoop loop;
        QElapsedTimer sinceStill;
        QElapsedTimer sinceTick;
        QTimer camera;
        camera.setTimerType(Qt::PreciseTimer);
        QObject::connect(&camera, &QTimer::timeout, [&] {
            QElapsedTimer handOver;
            handOver.start();
            if (worker)
                worker->submitFrame(list);
            longestMainMs = std::max(longestMainMs, double(handOver.nsecsElapsed()) / 1e6);
        });
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestGapMs = std::max(longestGapMs, double(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        });
        // Only the English list has its lecithins written "E322(soy)/E471".
        const auto connection = QObject::connect(&detections, &TextDetections::detectedTextChanged, [&] {
            if (detections.detectedText().contains(QStringLiteral("e322/e471")))
                loop.quit();
        });
        QTimer::singleShot(mode == 2 ? 1000 : 10000, &loop, &QEventLoop::quit);
        sinceStill.start();
        sinceTick.start();
        if (worker)
            worker->submitFrame(list);
        camera.start(33);
        ticker.start(1);
        loop.exec();
        latencies.push_back(double(sinceStill.nsecsElapsed()) / 1e6);
        QObject::disconnect(connection);
        camera.stop();
        ticker.stop();
    }
    std::sort(latencies.begin(), latencies.end());
    if (mode != 2) {
        state.counters["to_flags_ms_median"] = latencies[latencies.size() / 2];
        state.counters["to_flags_ms_max"] = latencies.back();
        state.counters["main_work_ms_max"] = std::max(longestMainMs, mainQueue.longestMs.load());
    }
    state.counters["main_gap_ms_max"] = longestGapMs;
    const char *labels[] = {"new worker", "worker busy with another list", "no worker (baseline)"};
    state.SetLabel(labels[mode]);
}
BENCHMARK(BM_StillListToFlags)->DenseRange(0, 2)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace ostrel
