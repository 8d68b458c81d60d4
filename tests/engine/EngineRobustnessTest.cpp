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
// and hostile texts; the test passes when nothing crashes, hangs or trips a
// sanitizer. Results are consumed so that nothing is optimised away.
struct Operation
{
    const char *name;
    std::function<qsizetype(const ProductFacts &, const AdditiveChecker &)> run;
};

const IngredientChecker &highlighter()
{
    static const IngredientChecker checker(IngredientChecker::gmoIngredientList());
    return checker;
}

// Every flag on, so that every avoidance check runs.
constexpr AvoidanceProfile kEveryAvoidance{true, true, true, true, true, true, true};

// The same product under another record and without a barcode, so that it is
// scored as an alternative rather than skipped as the shown product.
ProductFacts otherRecord(const ProductFacts &product)
{
    ProductFacts other = product;
    other.identity += u'~';
    other.code.reset();
    return other;
}

const Operation kOperations[] = {
    {"evaluate", [](const ProductFacts &p, const AdditiveChecker &c) { return c.evaluate(p).reasons.size(); }},
    {"findNonVeganIngredients",
     [](const ProductFacts &p, const AdditiveChecker &c) { return c.findNonVeganIngredients(*p.ingredients).size(); }},
    {"findAnimalRennetCheeses",
     [](const ProductFacts &p, const AdditiveChecker &c) { return c.findAnimalRennetCheeses(*p.ingredients).size(); }},
    {"findNonVeganAdditives",
     [](const ProductFacts &p, const AdditiveChecker &c) { return c.findNonVeganAdditives(*p.additives_tags).size(); }},
    {"findSourceUncertainAdditives",
     [](const ProductFacts &p, const AdditiveChecker &c) {
         return c.findSourceUncertainAdditives(*p.additives_tags).size();
     }},
    {"hasVeganLabel",
     [](const ProductFacts &p, const AdditiveChecker &c) { return qsizetype(c.hasVeganLabel(*p.labels)); }},
    {"highlightedIngredientsHTML",
     [](const ProductFacts &p, const AdditiveChecker &c) {
         return highlighter().highlightedIngredientsHTML(*p.ingredients, c).size();
     }},
    {"avoidanceMatches",
     [](const ProductFacts &p, const AdditiveChecker &c) { return avoidanceMatches(p, c, kEveryAvoidance).size(); }},
    {"ingredientInsights",
     [](const ProductFacts &p, const AdditiveChecker &c) {
         return ingredientInsights(p, c.evaluate(p).status, c).size();
     }},
    {"recommendations",
     [](const ProductFacts &p, const AdditiveChecker &c) {
         return recommendations(p, {p, otherRecord(p), std::nullopt}, kEveryAvoidance, 3, c).size();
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
    ASSERT_FALSE(corpus.isEmpty()) << "ingredient corpus not found under " OSTREL_SHARED_DIR;

    QList<ProductFacts> products;
    for (const ProductFacts &product : corpus) {
        products.append(productOf(product, *product.ingredients));
        products.append(productOf(product, product.product_name.value_or(QString())));
    }
    for (const QString &text : hostileTexts())
        products.append(productOf(ProductFacts{}, text));

    const AdditiveChecker checker;
    for (const Operation &operation : kOperations) {
        qsizetype total = 0;
        for (const ProductFacts &product : std::as_const(products))
            total += operation.run(product, checker);
        EXPECT_GE(total, 0) << operation.name;
    }
}

} // namespace
} // namespace ostrel
