/*
 * Times the decoding of the largest recorded answer and reports it as bytes per second. The run is
 * skipped with an error when no answer is found or when it fails to decode.
 */
#include "data/ProductResponse.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The largest recorded answer: decoding it bounds the work done per lookup.
QByteArray largestRecordedAnswer()
{
    const QDir dir(QStringLiteral(OSTREL_FIXTURES_DIR "/off"));
    // Sorting by size puts the largest file first.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Size);
    if (files.isEmpty()) {
        return {};
    }
    QFile file(files.constFirst().absoluteFilePath());
    // An unreadable file gives an empty body, which is treated like having no answer.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_DecodeLargestAnswer(benchmark::State &state)
{
    const QByteArray body = largestRecordedAnswer();
    if (body.isEmpty()) {
        state.SkipWithError("no recorded answers found");
        return;
    }
    for (auto _ : state) {
        auto decoded = ostrel::ProductResponse::decode(body);
        if (!std::holds_alternative<ostrel::ProductResponse>(decoded)) {
            state.SkipWithError("the recorded answer did not decode");
            return;
        }
        benchmark::DoNotOptimize(decoded);
    }
    // For example, 1,000 iterations of a 50,000-byte body count as 50 MB processed.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * body.size());
}
BENCHMARK(BM_DecodeLargestAnswer)->Unit(benchmark::kMicrosecond);

} // namespace
