// Barcode reading on 1920x1080 camera frames: one frame read on one core, with and without a code, and the
// whole road of a still frame from the camera's frame path to the request of its lookup. A frame may take
// 30 ms; the road, 200 ms.
#include "BarcodePictures.h"
#include "scan/barcode/BarcodeFrameReader.h"
#include "scan/barcode/BarcodeReader.h"
#include "scan/barcode/BarcodeScanSession.h"
#include "scan/camera/FrameDispatcher.h"
#include "scan/camera/VideoFrameFromImage.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QStandardPaths>

#include <chrono>

namespace ostrel {
namespace {

using ZXing::BarcodeFormat;

const QString code = QStringLiteral("5000159407236");

/// A frame as the camera gives it: a label held up a little turned and tilted, slightly out of focus, with
/// the noise of indoor light.
test::PhotoSetup heldUp()
{
    return {BarcodeFormat::EAN13, code, 4, 8, 0.15, 1, 6, 0.85, 7};
}

const QImage &frame(const test::PhotoSetup &setup, QImage::Format format)
{
    // Rendering a photo takes longer than reading it: each is made once.
    static QHash<QString, QImage> frames;
    const QString key
        = QStringLiteral("%1/%2/%3/%4").arg(int(setup.format)).arg(setup.angle).arg(setup.text).arg(format);
    auto found = frames.find(key);
    if (found == frames.end())
        found = frames.insert(key, test::photo(setup).convertToFormat(format));
    return *found;
}

void readOneFrame(benchmark::State &state, const test::PhotoSetup &setup, QImage::Format format, bool expectCode)
{
    const QImage &image = frame(setup, format);
    for (auto _ : state) {
        const std::optional<QString> read = readBarcode(image);
        if (read.has_value() != expectCode) {
            state.SkipWithError("the frame did not read as expected");
            return;
        }
        benchmark::DoNotOptimize(read);
    }
}

// A camera frame converted to 32-bit pixels, as the frame path hands it over.
void BM_ReadFrame_NoCode(benchmark::State &state)
{
    test::PhotoSetup setup = heldUp();
    setup.format = BarcodeFormat::None;
    readOneFrame(state, setup, QImage::Format_ARGB32, false);
}
BENCHMARK(BM_ReadFrame_NoCode)->Unit(benchmark::kMillisecond);

// The same from a luminance plane (what a camera's YUV frame holds first), read in place.
void BM_ReadFrame_NoCode_Luminance(benchmark::State &state)
{
    test::PhotoSetup setup = heldUp();
    setup.format = BarcodeFormat::None;
    readOneFrame(state, setup, QImage::Format_Grayscale8, false);
}
BENCHMARK(BM_ReadFrame_NoCode_Luminance)->Unit(benchmark::kMillisecond);

void BM_ReadFrame_Code(benchmark::State &state)
{
    readOneFrame(state, heldUp(), QImage::Format_ARGB32, true);
}
BENCHMARK(BM_ReadFrame_Code)->Unit(benchmark::kMillisecond);

// A code across the diagonal is found only by the last look, after every other.
void BM_ReadFrame_CodeAcrossTheDiagonal(benchmark::State &state)
{
    test::PhotoSetup setup = heldUp();
    setup.angle = 45;
    readOneFrame(state, setup, QImage::Format_ARGB32, true);
}
BENCHMARK(BM_ReadFrame_CodeAcrossTheDiagonal)->Unit(benchmark::kMillisecond);

// From a still frame entering the camera's frame path (as a video frame, converted there once for every
// consumer) to the scan session asking for its lookup on the main thread: the conversion, the read on a worker
// and the hand-over to the main thread through the event loop.
void BM_StillFrameToLookupRequest(benchmark::State &state)
{
    const QVideoFrame still = videoFrameFromImage(frame(heldUp(), QImage::Format_ARGB32));
    // Each run is a new opening of the scanner, well past the interval between reads.
    std::chrono::milliseconds now {0};
    BarcodeScanSession session([&now] { return now += std::chrono::seconds(10); });
    BarcodeFrameReader reader;
    session.follow(&reader);
    FrameDispatcher dispatcher;
    dispatcher.addConsumer(reader.consumer());
    bool requested = false;
    QObject::connect(&session, &BarcodeScanSession::codeRead, [&requested](const QString &) { requested = true; });

    for (auto _ : state) {
        requested = false;
        session.start();
        QElapsedTimer elapsed;
        elapsed.start();
        dispatcher.offer(still);
        const QDeadlineTimer deadline(std::chrono::seconds(5));
        while (!requested && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        if (!requested) {
            state.SkipWithError("no lookup was requested");
            return;
        }
        state.SetIterationTime(static_cast<double>(elapsed.nsecsElapsed()) / 1e9);
    }
    dispatcher.removeConsumer(reader.consumer().get());
    dispatcher.waitUntilIdle(std::chrono::seconds(5));
}
BENCHMARK(BM_StillFrameToLookupRequest)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

} // namespace
} // namespace ostrel
