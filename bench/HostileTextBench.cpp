// Time of every reading path on hostile texts of 50,000 to 400,000 UTF-16 units. A product's texts come
// from a public database and from a camera, so none of them may cost more than in proportion to its length:
// the figure to watch is the time per 100,000 units ("ms_per_100k"), which must stay flat from the shortest
// text to the longest (and at or below 20 ms in the release build).
#include "engine/AdditiveChecker.h"
#include "engine/AvoidanceMatch.h"
#include "engine/IngredientChecker.h"
#include "engine/IngredientInsight.h"
#include "engine/ProductRecommendation.h"
#include "scan/text/WordFlagger.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>

namespace {

using namespace ostrel;

enum Kind
{
    repeatedKeywords,
    negations,
    crossContact,
    dottedCapitalI,
    decomposedAccents,
    turkishCapitals,
    accentedCategories,
    turkishMayContainChain,
    turkishAbsenceChain,
    germanVerbLast,
    dutchVerbLast,
    cornWord,
    sojaWord,
    milkWords,
    kindCount
};

const char *kindName(int kind)
{
    static const char *names[]
        = {"keywords", "negations", "crosscontact", "dotted_I", "decomposed", "turkish_caps", "accented_cat",
            "tr_may_chain", "tr_absent_chain", "de_verb_last", "nl_verb_last", "corn_word", "soja_word", "milk_words"};
    return names[kind];
}

QString unit(int kind)
{
    switch (kind) {
    case repeatedKeywords:
        return QStringLiteral("milk, butter (12%), Vollmilchpulver, egg yolk, red wine, ");
    case negations:
        return QStringLiteral("sans lait, non-GMO, palm oil free, ohne Alkohol, not genetically modified, ");
    case crossContact:
        return QStringLiteral("May contain traces of milk and egg. ");
    case dottedCapitalI:
        return QStringLiteral("\u0130");
    case decomposedAccents:
        return QStringLiteral("e\u0301");
    case turkishCapitals:
        return QStringLiteral("İNEK SÜTÜ, SÜT TOZU, PEYNİR ALTI SUYU, ŞEKER, ");
    case accentedCategories:
        return QStringLiteral("lait écrémé, ");
    // Statements whose verb closes them after their list, chained by conjunctions with nothing that ends a
    // sentence: Turkish reads its list back from the closing word (cross-contact and absence), German and
    // Dutch open theirs before the list and close it with the verb.
    case turkishMayContainChain:
        return QStringLiteral("süt ve içerebilir ve ");
    case turkishAbsenceChain:
        return QStringLiteral("süt ve içermez ve ");
    case germanVerbLast:
        return QStringLiteral("kann Spuren von Milch und enthalten und ");
    case dutchVerbLast:
        return QStringLiteral("kan sporen van melk en bevatten en ");
    // One long word made of names the genetically modified avoidance looks for.
    case cornWord:
        return QStringLiteral("corn");
    case sojaWord:
        return QStringLiteral("soja");
    // A keyword and a blank over and over: every word a finding.
    case milkWords:
        return QStringLiteral("milk ");
    }
    return {};
}

QString hostileText(int kind, qsizetype units)
{
    const QString piece = unit(kind);
    QString text;
    text.reserve(units + piece.size());
    while (text.size() < units)
        text += piece;
    text.truncate(units);
    return text;
}

ProductFacts productOf(const QString &text)
{
    ProductFacts product;
    product.identity = QStringLiteral("current");
    product.code = QStringLiteral("1");
    product.product_name = QStringLiteral("Product");
    product.ingredients = text;
    product.categories = text;
    product.labels = QStringList {text};
    product.nutriments = NutrimentFacts {};
    return product;
}

// Time of one call in milliseconds, reported per 100,000 units of text the call reads: a product here
// carries the hostile text as its ingredients, its categories and its one label, and `texts` counts the
// copies a call reads (three per product).
template <typename Call>
void measure(benchmark::State &state, Call &&call, int texts = 1)
{
    const double units = double(state.range(1)) * texts;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        call();
        const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
        total += elapsed.count();
    }
    state.counters["ms_per_100k"] = total / double(state.iterations()) * 100000.0 / units;
    state.SetLabel(kindName(int(state.range(0))));
}

const AdditiveChecker &checker()
{
    static const AdditiveChecker instance;
    return instance;
}

void Evaluate(benchmark::State &state)
{
    const ProductFacts product = productOf(hostileText(int(state.range(0)), state.range(1)));
    measure(
        state, [&] { benchmark::DoNotOptimize(checker().evaluate(product)); }, 3);
}

void Avoidances(benchmark::State &state)
{
    const ProductFacts product = productOf(hostileText(int(state.range(0)), state.range(1)));
    const AvoidanceProfile everything {true, true, true, true, true, true, true};
    measure(
        state, [&] { benchmark::DoNotOptimize(avoidanceMatches(product, checker(), everything)); }, 3);
}

void Insights(benchmark::State &state)
{
    const ProductFacts product = productOf(hostileText(int(state.range(0)), state.range(1)));
    measure(
        state, [&] { benchmark::DoNotOptimize(ingredientInsights(product, VeganVerdict::Status::vegan, checker())); });
}

void Recommendations(benchmark::State &state)
{
    const QString text = hostileText(int(state.range(0)), state.range(1));
    const ProductFacts current = productOf(text);
    HistoryProducts history;
    for (int i = 0; i < 4; ++i) {
        ProductFacts entry = productOf(text);
        entry.identity = QString::number(i);
        entry.code = QString::number(100 + i);
        history.append(entry);
    }
    const AvoidanceProfile everything {true, true, true, true, true, true, true};
    // The current product and four history entries, each read whole.
    measure(
        state, [&] { benchmark::DoNotOptimize(recommendations(current, history, everything, 3, checker())); },
        3 * int(1 + history.size()));
}

void Highlight(benchmark::State &state)
{
    const QString text = hostileText(int(state.range(0)), state.range(1));
    const IngredientChecker highlighter(IngredientChecker::gmoIngredientList());
    measure(state, [&] { benchmark::DoNotOptimize(highlighter.highlightedIngredientsHTML(text, checker())); });
}

// A camera frame: the text's blank-separated pieces as recognised words.
void FlagWords(benchmark::State &state)
{
    const QString text = hostileText(int(state.range(0)), state.range(1));
    RecognisedWords words;
    for (const QString &piece : text.split(u' ', Qt::SkipEmptyParts))
        words.append({piece, QRectF(0, 0, 0.1, 0.1), 1.0f});
    const WordFlagger flagger(checker());
    measure(state, [&] { benchmark::DoNotOptimize(flagger.flag(words)); });
}

// The frames that broke the flagging: many flagged words, one long word full of additive codes, and one
// additive code followed by a long run of opening brackets (with a letter after them, so trimming keeps
// them) or by a code and a bracket over and over.
void FlagLongFrame(benchmark::State &state)
{
    const qsizetype units = state.range(1);
    RecognisedWords words;
    const auto longWord = [units](QString word, const QString &piece) {
        while (word.size() < units)
            word += piece;
        return word;
    };
    switch (state.range(0)) {
    case 0:
        for (qsizetype i = 0; i < units / 5; ++i)
            words.append({QStringLiteral("milk"), QRectF(0, 0, 0.1, 0.1), 1.0f});
        break;
    case 1:
        words.append({longWord({}, QStringLiteral("e100()")), QRectF(0, 0, 0.1, 0.1), 1.0f});
        break;
    case 2:
        words.append({longWord(QStringLiteral("e120"), QStringLiteral("(")) + u'a', QRectF(0, 0, 0.1, 0.1), 1.0f});
        break;
    default:
        words.append({longWord({}, QStringLiteral("e120(")), QRectF(0, 0, 0.1, 0.1), 1.0f});
        break;
    }
    const WordFlagger flagger(checker());
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(flagger.flag(words));
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_100k"] = total / double(state.iterations()) * 100000.0 / double(units);
    static const char *labels[] = {"milk_words", "e100_word", "e120_brackets", "e120(_word"};
    state.SetLabel(labels[state.range(0)]);
}

// The reading told word by word, as the reading tool asks for it.
void Explain(benchmark::State &state)
{
    const QString text = hostileText(int(state.range(0)), state.range(1));
    measure(state, [&] { benchmark::DoNotOptimize(checker().explainReading(text)); });
}

void everyKind(benchmark::internal::Benchmark *bench)
{
    for (int kind = 0; kind < kindCount; ++kind)
        for (int units : {50000, 100000, 200000, 400000})
            bench->Args({kind, units});
    bench->Iterations(2)->Unit(benchmark::kMillisecond);
}

BENCHMARK(Evaluate)->Apply(everyKind);
BENCHMARK(Avoidances)->Apply(everyKind);
BENCHMARK(Insights)->Apply(everyKind);
BENCHMARK(Recommendations)->Apply(everyKind);
BENCHMARK(Highlight)->Apply(everyKind);
BENCHMARK(FlagWords)->Apply(everyKind);
BENCHMARK(Explain)->Apply(everyKind);
BENCHMARK(FlagLongFrame)
    ->ArgsProduct({{0, 1, 2, 3}, {50000, 100000, 200000, 400000}})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The process's first reading builds the shared keyword index and the tables: once, before any call is
    // timed.
    benchmark::DoNotOptimize(checker().evaluate(productOf(unit(repeatedKeywords))));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
