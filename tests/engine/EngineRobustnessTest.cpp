#include "IngredientCorpus.h"

#include "engine/AdditiveChecker.h"
#include "engine/AvoidanceMatch.h"
#include "engine/IngredientChecker.h"
#include "engine/IngredientInsight.h"
#include "engine/ProductRecommendation.h"

#include <gtest/gtest.h>

#include <functional>

namespace ostrel {
namespace {

// One line per operation of the engine. Each runs on products made from real
// and hostile texts; nothing may crash, hang or trip a sanitizer, and each
// result must keep the promise its operation makes for any input. `check`
// gives what is wrong with one result, or nothing.
struct Operation
{
    const char *name;
    std::function<QString(const ProductFacts &, const AdditiveChecker &)> check;
};

const IngredientChecker &highlighter()
{
    static const IngredientChecker checker(IngredientChecker::gmoIngredientList());
    return checker;
}

// Every flag on, so that every avoidance check runs.
constexpr AvoidanceProfile kEveryAvoidance {true, true, true, true, true, true, true};

// The same product under another record and without a barcode, so that it is
// scored as an alternative rather than skipped as the shown product.
ProductFacts otherRecord(const ProductFacts &product)
{
    ProductFacts other = product;
    other.identity += u'~';
    other.code.reset();
    return other;
}

// The finders promise nothing that holds for every text; they only have to
// come back.
template <typename Result>
QString returned(const Result &)
{
    return {};
}

QString atMost(qsizetype count, qsizetype maximum)
{
    return count <= maximum ? QString() : QStringLiteral("%1 results, at most %2 allowed").arg(count).arg(maximum);
}

// What is left of the highlighted text once the engine's own spans are taken
// out must hold no markup: every piece of the text is escaped.
QString markupLeftIn(QString html)
{
    for (const QLatin1StringView tag : {QLatin1StringView(R"(<span style="background-color: lightcoral">)"),
             QLatin1StringView(R"(<span style="background-color: lightblue">)"),
             QLatin1StringView(R"(<span style="background-color: lightyellow">)"), QLatin1StringView("</span>")})
        html.remove(tag);
    const bool markup = html.contains(u'<') || html.contains(u'>') || html.contains(u'"');
    return markup ? QStringLiteral("unescaped markup") : QString();
}

const Operation kOperations[] = {
    // Every verdict says what it rests on: a reason or a warning.
    {"evaluate",
        [](const ProductFacts &p, const AdditiveChecker &c) {
            const VeganVerdict verdict = c.evaluate(p);
            const bool unexplained = verdict.reasons.isEmpty() && verdict.warnings.isEmpty();
            return unexplained ? QStringLiteral("verdict without a reason") : QString();
        }},
    {"readIngredients",
        [](const ProductFacts &p, const AdditiveChecker &c) { return returned(c.readIngredients(*p.ingredients)); }},
    {"findAnimalRennetCheeses",
        [](const ProductFacts &p, const AdditiveChecker &c) {
            return returned(c.findAnimalRennetCheeses(*p.ingredients));
        }},
    {"findNonVeganAdditives",
        [](const ProductFacts &p, const AdditiveChecker &c) {
            return returned(c.findNonVeganAdditives(*p.additives_tags));
        }},
    {"findSourceUncertainAdditives",
        [](const ProductFacts &p, const AdditiveChecker &c) {
            return returned(c.findSourceUncertainAdditives(*p.additives_tags));
        }},
    {"hasVeganLabel",
        [](const ProductFacts &p, const AdditiveChecker &c) { return returned(c.hasVeganLabel(*p.labels)); }},
    {"highlightedIngredientsHTML",
        [](const ProductFacts &p, const AdditiveChecker &c) {
            return markupLeftIn(highlighter().highlightedIngredientsHTML(*p.ingredients, c));
        }},
    // At most one match per flag.
    {"avoidanceMatches",
        [](const ProductFacts &p, const AdditiveChecker &c) {
            return atMost(avoidanceMatches(p, c, kEveryAvoidance).size(), 7);
        }},
    // The detail screen has room for six.
    {"ingredientInsights",
        [](const ProductFacts &p, const AdditiveChecker &c) {
            return atMost(ingredientInsights(p, c.evaluate(p).status, c).size(), 6);
        }},
    // Only the other record can be proposed: never the product itself, never
    // the gap in the history.
    {"recommendations",
        [](const ProductFacts &p, const AdditiveChecker &c) {
            const QList<ProductRecommendation> found
                = recommendations(p, {p, otherRecord(p), std::nullopt}, kEveryAvoidance, 3, c);
            if (found.size() == 1 && found.front().id != otherRecord(p).identity)
                return QStringLiteral("proposed %1").arg(found.front().id);
            return atMost(found.size(), 1);
        }},
};

// A product whose every text field holds `text`, and whose lists are the
// text cut at commas, so list-taking operations see the same input.
ProductFacts productOf(const ProductFacts &source, const QString &text)
{
    ProductFacts product = source;
    const QStringList pieces = text.split(u',');
    product.ingredients = text;
    product.categories = text;
    product.labels = pieces;
    product.additives_tags = pieces;
    product.ingredients_analysis_tags = pieces;
    product.brands = text;
    return product;
}

QList<QString> hostileTexts()
{
    QList<QString> texts;
    texts.append(QString());
    texts.append(QStringLiteral(" \n\t "));
    texts.append(QStringLiteral(",,,"));
    QString surrogates;
    for (const char16_t unit : {u'm', u'i', u'l', u'k', char16_t(0xD800), u',', char16_t(0xDFFF), char16_t(0xD83D),
             char16_t(0xD83D), char16_t(0xDE00), u'e', u'1', u'2', u'0', char16_t(0xDC00)})
        surrogates.append(QChar(unit));
    texts.append(surrogates);
    texts.append(QString(QChar(0xD800)));
    texts.append(QStringLiteral("e\u0301\u0301\u0301, İSTANBUL, ß, ǅ, \u0000, \uFFFF"));
    texts.append(QStringLiteral("<b>milk</b>, \"E120\" & <script>, ΚΡΈΑΣ"));
    // One megabyte of ingredient text, with and without separators.
    const QString sentence = QStringLiteral("sugar, whole milk powder (12 %), E471, Parmigiano Reggiano, Corn syrup; ");
    texts.append(sentence.repeated((1 << 20) / int(sentence.size())));
    texts.append(QString(1 << 19, u'a'));
    texts.append(QStringLiteral("milk,").repeated((1 << 19) / 5));
    return texts;
}

TEST(EngineRobustness, EveryOperationCopesWithRealAndHostileTexts)
{
    // Every tenth product keeps the run short in CI; a full pass under the
    // sanitizers sets OSTREL_FULL_CORPUS=1.
    const int stride = qEnvironmentVariableIsSet("OSTREL_FULL_CORPUS") ? 1 : 10;
    const QList<ProductFacts> corpus = test::readIngredientCorpus(stride);
    ASSERT_FALSE(corpus.isEmpty()) << "ingredient corpus not found under " OSTREL_FIXTURES_DIR;

    QList<ProductFacts> products;
    for (const ProductFacts &product : corpus) {
        products.append(productOf(product, *product.ingredients));
        products.append(productOf(product, product.product_name.value_or(QString())));
    }
    // Stored products always have a record identity; the alternatives tell
    // the shown product by it.
    int hostile = 0;
    for (const QString &text : hostileTexts()) {
        ProductFacts record;
        record.identity = QStringLiteral("hostile-%1").arg(++hostile);
        products.append(productOf(record, text));
    }

    const AdditiveChecker checker;
    for (const Operation &operation : kOperations) {
        // The first fault of an operation is reported, not one per product.
        for (const ProductFacts &product : std::as_const(products)) {
            const QString fault = operation.check(product, checker);
            if (!fault.isEmpty()) {
                ADD_FAILURE() << operation.name << ": " << fault.toStdString() << " for "
                              << product.ingredients->left(80).toStdString();
                break;
            }
        }
    }
}

} // namespace
} // namespace ostrel
