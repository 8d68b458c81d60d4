/*
 * Checks the verdict cache held by the product view model against direct calls to the engine
 * (AdditiveChecker, ingredientInsights, avoidanceMatches, recommendations) over the fixture
 * products in a saved store. SetUp writes the hand-made and recorded fixtures into a temporary
 * folder and waits until the cache has finished preparing the history, so each test starts with
 * every product analysed. The tests then check that analyses are reused, that a change to a
 * product or its nutrients makes a new one, that reloading the history analyses only new products
 * and drops removed ones, and that a language switch renews the texts without redoing the
 * analyses.
 */
#include "data/VerdictCache.h"

#include "FixtureProducts.h"
#include "WaitUntil.h"

#include "data/Nutriments.h"
#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "data/ScannedProduct.h"
#include "data/StoreContext.h"
#include "platform/Localisation.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ostrel {
namespace {

// Bit i sets the i-th flag of the profile in declaration order; for example 5 (binary 101) sets
// the first and third flags and clears the other five.
AvoidanceProfile profileOf(int bits)
{
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0, (bits & 32) != 0,
        (bits & 64) != 0};
}

// The fixture products (hand-made and recorded answers) in a saved store; the view model's cache.
class VerdictCacheTest : public ::testing::Test
{
protected:
    // Members are destroyed in reverse order, so the store goes before m_language and the language
    // stays installed while the store shuts down.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_store = std::make_unique<fixtures::FixtureStore>(
            m_dir.path(), fixtures::handmadeProducts() + fixtures::recordedProducts());
        // Waiting here matters: later counts such as the 9 cached analyses hold only once the
        // preparation that loading starts has finished.
        ASSERT_TRUE(test::waitUntil([this] { return !cache().isPreparing(); }));
    }

    [[nodiscard]] VerdictCache &cache() const { return *model().verdictCache(); }
    [[nodiscard]] ProductViewModel &model() const { return m_store->productViewModel(); }
    [[nodiscard]] Product *product(const char *name) const { return m_store->product(QString::fromLatin1(name)); }

    // Products come in the model's history order, which is the order historyIndex counts in.
    [[nodiscard]] QList<Product *> products() const
    {
        QList<Product *> found;
        for (const ScannedProduct *entry : model().scannedProducts())
            found.append(entry->products());
        return found;
    }

    // Built from the same list in the same order, so an engine result's historyIndex can be
    // compared with the cache's.
    [[nodiscard]] HistoryProducts historyFacts() const
    {
        HistoryProducts facts;
        for (const Product *p : products())
            facts.append(p->facts());
        return facts;
    }

    Localisation m_language {QStringLiteral("en")};
    QTemporaryDir m_dir;
    std::unique_ptr<fixtures::FixtureStore> m_store;
};

TEST_F(VerdictCacheTest, GivesWhatTheEngineComputesForEveryProduct)
{
    const AdditiveChecker checker;
    const HistoryProducts history = historyFacts();
    const QList<Product *> all = products();
    // The fixtures give nine history products; the counts in the tests below rest on that number.
    ASSERT_EQ(all.size(), 9);
    int alternativesFound = 0;
    for (Product *p : all) {
        SCOPED_TRACE(p->codeOrEmpty().toStdString());
        const ProductFacts facts = p->facts();
        const VeganVerdict verdict = checker.evaluate(facts);
        EXPECT_EQ(cache().verdict(*p), verdict);
        EXPECT_EQ(cache().ingredientInsights(*p), ingredientInsights(facts, verdict.status, checker));
        // Every one of the 128 profiles: the cache keeps the matches of all flags and picks a profile's.
        for (int bits = 0; bits < 128; ++bits) {
            const AvoidanceProfile profile = profileOf(bits);
            ASSERT_EQ(cache().avoidanceMatches(*p, profile), avoidanceMatches(facts, checker, profile)) << bits;
        }
        // No flag, only the second flag, and all seven flags.
        for (const int bits : {0, 2, 127}) {
            const AvoidanceProfile profile = profileOf(bits);
            const auto expected = recommendations(facts, history, profile, 3, checker);
            const auto cached = cache().recommendations(*p, model().scannedProducts(), profile, 3);
            ASSERT_EQ(cached.size(), expected.size()) << bits;
            for (qsizetype i = 0; i < cached.size(); ++i) {
                EXPECT_EQ(cached[i].id, expected[i].id);
                EXPECT_EQ(cached[i].score, expected[i].score);
                EXPECT_EQ(cached[i].reasonKeys, expected[i].reasonKeys);
                EXPECT_EQ(cached[i].verdictStatus, expected[i].verdictStatus);
                EXPECT_EQ(cached[i].personalAlertCount, expected[i].personalAlertCount);
                EXPECT_EQ(cached[i].product.code, expected[i].product.code);
                EXPECT_EQ(cached[i].historyIndex, expected[i].historyIndex);
            }
            alternativesFound += static_cast<int>(cached.size());
        }
    }
    // Without at least one alternative, the field-by-field comparison above would have checked
    // nothing.
    EXPECT_GT(alternativesFound, 0) << "the fixtures hold products of shared categories";
}

TEST_F(VerdictCacheTest, AnAnalysisHoldsUntilItsProductOrNutrientsChange)
{
    Product *vegan = product("vegan");
    // analysis returns a shared handle, so equality here means the same object, not just equal
    // contents.
    const auto first = cache().analysis(*vegan);
    EXPECT_EQ(cache().analysis(*vegan), first) << "reused, not made again";
    EXPECT_EQ(first->status, VeganVerdict::Status::vegan);

    struct Case
    {
        const char *name;
        std::function<void()> change;
        std::function<void(const ProductAnalysis &)> check;
    };
    const AvoidanceProfile highSugar {.avoidHighSugar = true};
    const Case cases[] = {
        {"ingredient text", [&] { vegan->setIngredients(QStringLiteral("oats, whole milk")); },
            [&](const ProductAnalysis &a) {
                EXPECT_EQ(a.facts.ingredients, QStringLiteral("oats, whole milk"));
                EXPECT_EQ(cache().verdict(*vegan), AdditiveChecker().evaluate(vegan->facts()));
            }},
        {"nutrient value", [&] { vegan->nutriments()->setSugars(40); },
            [&](const ProductAnalysis &) { EXPECT_EQ(cache().avoidanceMatches(*vegan, highSugar).size(), 1); }},
        {"nutrient record", [&] { vegan->setNutriments(nullptr); },
            [&](const ProductAnalysis &a) {
                // With the nutrient record removed there is no sugar value, so the high-sugar flag
                // can match nothing.
                EXPECT_FALSE(a.facts.nutriments.has_value());
                EXPECT_TRUE(cache().avoidanceMatches(*vegan, highSugar).isEmpty());
            }},
    };
    // The cases run in order on the same product, each starting from the state the previous one
    // left.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = cache().analysis(*vegan);
        c.change();
        const auto after = cache().analysis(*vegan);
        // A different handle shows the change was noticed and a new analysis was made.
        EXPECT_NE(after, before);
        c.check(*after);
        // Asked again with nothing changed, the new analysis is reused.
        EXPECT_EQ(cache().analysis(*vegan), after);
    }
}

TEST_F(VerdictCacheTest, AlternativesFollowChangesOfTheirCandidates)
{
    const QList<ScannedProduct *> history = model().scannedProducts();
    const auto idsOf = [](const QList<ProductRecommendation> &found) {
        QStringList ids;
        for (const ProductRecommendation &r : found)
            ids.append(r.id);
        return ids;
    };
    const auto fromTheEngine = [&](const Product &current, const AvoidanceProfile &profile) {
        return recommendations(current.facts(), historyFacts(), profile, 3, AdditiveChecker());
    };
    // The first product with any alternative under the empty profile is used; the assert below
    // fails if the fixtures give none.
    Product *current = nullptr;
    for (Product *p : products()) {
        if (!cache().recommendations(*p, history, {}, 3).isEmpty()) {
            current = p;
            break;
        }
    }
    ASSERT_NE(current, nullptr);
    const QList<ProductRecommendation> before = cache().recommendations(*current, history, {}, 3);
    // historyIndex points into the history list, which leads back to the top-ranked candidate's
    // product.
    Product *best = history.at(before.first().historyIndex)->products();

    // A candidate that no longer shares a category word drops out at once.
    best->setCategories(QStringLiteral("Motor oils"));
    const QList<ProductRecommendation> after = cache().recommendations(*current, history, {}, 3);
    EXPECT_FALSE(idsOf(after).contains(best->facts().identity));
    // The cache must agree with a fresh engine run, so no stale ranking survives the candidate's
    // change.
    EXPECT_EQ(idsOf(after), idsOf(fromTheEngine(*current, {})));

    // Alert counts follow the profile asked for, with nothing changed in between.
    const AvoidanceProfile every {true, true, true, true, true, true, true};
    const QList<ProductRecommendation> strict = cache().recommendations(*current, history, every, 3);
    const QList<ProductRecommendation> expected = fromTheEngine(*current, every);
    ASSERT_EQ(idsOf(strict), idsOf(expected));
    for (qsizetype i = 0; i < strict.size(); ++i)
        EXPECT_EQ(strict[i].personalAlertCount, expected[i].personalAlertCount);
}

TEST_F(VerdictCacheTest, PreparesTheHistoryAheadAndKeepsLaterChanges)
{
    StoreContext &context = *model().viewContext();
    Product *vegan = product("vegan");
    const auto before = cache().analysis(*vegan);
    // Nine analyses, one per fixture product, were made before this test asked for anything.
    EXPECT_EQ(cache().size(), 9) << "the history was analysed when it loaded";

    // A new scan reloads the history: only the new product is analysed, the others are kept as they are.
    ScannedProduct *entry = context.createScannedProduct();
    Product *added = context.createProduct();
    added->setCode(QStringLiteral("5000000000001"));
    added->setIngredients(QStringLiteral("water, oats"));
    entry->setProducts(added);
    // Saving reloads the history, which must start a new preparation at once.
    ASSERT_TRUE(model().saveContext());
    ASSERT_TRUE(cache().isPreparing());
    // Changed while the worker may be analysing its earlier state: the later state wins.
    added->setIngredients(QStringLiteral("water, oats, milk"));
    ASSERT_TRUE(test::waitUntil([this] { return !cache().isPreparing(); }));
    // Only the one added product was analysed; the nine existing analyses were kept.
    EXPECT_EQ(cache().size(), 10);
    EXPECT_EQ(cache().analysis(*vegan), before);
    EXPECT_EQ(cache().verdict(*added), AdditiveChecker().evaluate(added->facts()));
    // Milk was added after preparation began, so a non-vegan verdict shows the later state was
    // analysed, not the earlier one.
    EXPECT_EQ(cache().verdict(*added).status, VeganVerdict::Status::nonVegan);

    // Products no longer in the history are forgotten.
    model().deleteProducts({0, 1, 2});
    ASSERT_TRUE(test::waitUntil([this] { return !cache().isPreparing(); }));
    EXPECT_EQ(cache().size(), 7);
}

TEST_F(VerdictCacheTest, ALanguageSwitchRenewsTheTextsOnceAndKeepsTheAnalyses)
{
    Product *nonVegan = product("non_vegan");
    const auto analysed = cache().analysis(*nonVegan);
    const VeganVerdict english = cache().verdict(*nonVegan);
    const QList<IngredientInsight> englishInsights = cache().ingredientInsights(*nonVegan);
    ASSERT_FALSE(english.reasons.isEmpty());
    int switched = 0;
    // The counter records how often the cache announces a switch, which happens only after this
    // call returns.
    QObject::connect(&cache(), &VerdictCache::languageChanged, &cache(), [&switched] { ++switched; });

    m_language.setLanguage(QStringLiteral("fr"));
    // Asked at once, before the switch is announced: already in the new language.
    const VeganVerdict french = cache().verdict(*nonVegan);
    // A fresh checker reads the translations installed now, so equality means the cached texts are
    // already French.
    EXPECT_EQ(french, AdditiveChecker().evaluate(nonVegan->facts()));
    EXPECT_NE(french.reasons, english.reasons);
    const AdditiveChecker frenchChecker;
    EXPECT_EQ(
        cache().ingredientInsights(*nonVegan), ingredientInsights(nonVegan->facts(), french.status, frenchChecker));

    // The announcement comes later than the switch, so the test waits for it.
    ASSERT_TRUE(test::waitUntil([&] { return switched > 0; }));
    EXPECT_EQ(switched, 1) << "one switch installs several tables but is announced once";
    // What the history rows and the alternatives read does not depend on the language: nothing to redo.
    EXPECT_EQ(cache().analysis(*nonVegan), analysed);
    // A switch must not start a new preparation of the history.
    EXPECT_FALSE(cache().isPreparing());
    m_language.setLanguage(QStringLiteral("en"));
    // Switching back gives the same English texts as before, so nothing from the French texts
    // lingers.
    EXPECT_EQ(cache().verdict(*nonVegan), english);
    EXPECT_EQ(cache().ingredientInsights(*nonVegan), englishInsights);
}

} // namespace
} // namespace ostrel
