// Throughput of the verdict engine over the shared corpus of real ingredient
// texts. evaluate runs for every history row on every draw, so it has to stay
// far below a frame's budget; checkers are made per screen and per summary.
#include "engine/AdditiveChecker.h"
#include "engine/IngredientChecker.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>

#include <optional>

namespace {

const QStringList &corpus()
{
    static const QStringList texts = [] {
        QStringList result;
        QFile file(QStringLiteral(OSTREL_FIXTURES_DIR "/ingredients-corpus.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            return result;
        file.readLine(); // column names
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            result.append(line.section(u'\t', 2, 2));
        }
        return result;
    }();
    return texts;
}

void EvaluateCorpus(benchmark::State &state)
{
    const QStringList &texts = corpus();
    if (texts.isEmpty()) {
        state.SkipWithError("ingredient corpus not found");
        return;
    }
    const ostrel::AdditiveChecker checker;
    const QStringList none;
    for (auto _ : state) {
        for (const QString &text : texts)
            benchmark::DoNotOptimize(checker.evaluate(text, std::nullopt, none, none, none));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
    state.SetLabel("evaluations");
}
BENCHMARK(EvaluateCorpus)->Unit(benchmark::kMillisecond);

void ReadIngredientsCorpus(benchmark::State &state)
{
    const QStringList &texts = corpus();
    const ostrel::AdditiveChecker checker;
    for (auto _ : state) {
        for (const QString &text : texts)
            benchmark::DoNotOptimize(checker.readIngredients(text));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(ReadIngredientsCorpus)->Unit(benchmark::kMillisecond);

void HighlightCorpus(benchmark::State &state)
{
    const QStringList &texts = corpus();
    const ostrel::AdditiveChecker checker;
    const ostrel::IngredientChecker highlighter(ostrel::IngredientChecker::gmoIngredientList());
    for (auto _ : state) {
        for (const QString &text : texts)
            benchmark::DoNotOptimize(highlighter.highlightedIngredientsHTML(text, checker));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(HighlightCorpus)->Unit(benchmark::kMillisecond);

void ConstructChecker(benchmark::State &state)
{
    for (auto _ : state) {
        ostrel::AdditiveChecker checker;
        benchmark::DoNotOptimize(checker);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("checker constructions");
}
BENCHMARK(ConstructChecker)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Checkers localise their texts at construction; measure that with the
    // English table installed, as in the application.
    QCoreApplication app(argc, argv);
    QTranslator english;
    if (english.load(QStringLiteral(":/i18n/engine_en.qm")))
        QCoreApplication::installTranslator(&english);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
