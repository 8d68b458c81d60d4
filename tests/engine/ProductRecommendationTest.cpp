/*
 * Checks how category texts become comparable words, and how products from the scan history are
 * chosen, scored and ordered as vegan alternatives to the current one. Each Candidate names only
 * the fields a case sets, and make() turns it into the ProductFacts both recommendations()
 * overloads read. identities() reduces their result to ids in the order returned. The fixture's
 * AdditiveChecker serves the overload that works out verdicts and personal alerts itself. The last
 * test builds RecommendationCandidate values by hand and gets that overload's ids, scores,
 * reasons, alert counts and history indices back.
 */
#include "engine/ProductRecommendation.h"
#include "engine/AdditiveChecker.h"
#include "engine/AvoidanceMatch.h"

#include "AnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace ostrel {
namespace {

using Status = VeganVerdict::Status;

// Reason keys are compared as whole lists against ProductRecommendation::reasonKeys, so their
// order matters as well as their text.
const QString sameCategory = QStringLiteral("recommendation_reason_same_category");
const QString noAlerts = QStringLiteral("recommendation_reason_no_personal_alerts");
const QString fewerAlerts = QStringLiteral("recommendation_reason_fewer_alerts");
const QString veganVerified = QStringLiteral("recommendation_reason_vegan_verified");

// Builds an expected word set from UTF-8 literals, so that Greek and accented words compare equal
// to the QStrings categoryTags returns; an empty list gives an empty set.
QSet<QString> setOf(std::initializer_list<const char *> words)
{
    QSet<QString> result;
    for (const char *w : words) {
        result.insert(QString::fromUtf8(w));
    }
    return result;
}

// The cases expect several things. Prefixes such as en:, pt-br: and el: go. Text splits at commas,
// hyphens, spaces, semicolons, slashes, apostrophes, colons and ">". Case and accents fold, and
// pieces such as foods, plant, based, and, miscellaneous and d vanish. Most plurals become
// singular, while glasses, nuts, teas and oats stay as written. A word that repeats, in any case,
// appears once.
TEST(CategoryTags, NormaliseCategoryTextsIntoComparableWords)
{
    struct Case
    {
        QString categories;
        QSet<QString> expected;
    };
    const Case cases[] = {
        {QStringLiteral("en:plant-based-foods-and-beverages, en:breakfast-cereals"),
            setOf({"beverage", "breakfast", "cereal"})},
        {QStringLiteral("Miscellaneous"), {}},
        {QStringLiteral("en:foods, Plant-based, de:Bio, fr:Produits"), setOf({"bio", "produit"})},
        {QStringLiteral("Crèmes glacées > Sorbets"), setOf({"creme", "glacee", "sorbet"})},
        // Σ, σ and ς are one letter: a word in capitals, in lower case, or
        // with its final sigma mistyped is one word.
        {QStringLiteral("el:ΧΥΜΌΣ ΠΟΡΤΟΚΆΛΙ, el:χυμός, χυμόσ"), setOf({"χυμοσ", "πορτοκαλι"})},
        {QStringLiteral("pt-br:bolachas;es:galletas/xx:yy"), setOf({"bolacha", "galleta"})},
        {QStringLiteral("Berries, Glasses, Nuts, Teas, Oats"), setOf({"berry", "glasses", "nuts", "teas", "oats"})},
        {QStringLiteral("Jus d'orange"), setOf({"jus", "orange"})},
        {QStringLiteral("Snacks:en:salty"), setOf({"snack", "salty"})},
        // Long texts are folded a piece at a time: accents typed apart, and words across the pieces' edges.
        {QStringLiteral("Lait e\u0301cre\u0301me\u0301, ").repeated(40) + QStringLiteral("ΧΥΜΌΣ, fr:Crèmes"),
            setOf({"lait", "ecreme", "χυμοσ", "creme"})},
        {QString(), {}},
    };
    for (const Case &c : cases) {
        // Prints the category text with any failure, so a failing case can be told from the others
        // in this one loop.
        SCOPED_TRACE(c.categories.toStdString());
        EXPECT_EQ(categoryTags(c.categories), c.expected);
    }
}

// Every field starts empty, so a case names only what it needs with designated initialisers. An
// unset optional stays std::nullopt, which the next test keeps apart from an empty QString.
struct Candidate
{
    QString identity {};
    std::optional<QString> code {};
    std::optional<QString> name {};
    std::optional<QString> categories {};
    std::optional<QString> ingredients {};
    std::optional<QStringList> labels {};
    std::optional<QStringList> additives {};
    std::optional<test::Nutrients> nutrients {};
};

// Copies each field across one to one. Nutriments are set only when the case gives nutrients;
// otherwise they keep the ProductFacts default.
ProductFacts make(const Candidate &c)
{
    ProductFacts p;
    p.identity = c.identity;
    p.code = c.code;
    p.product_name = c.name;
    p.categories = c.categories;
    p.ingredients = c.ingredients;
    p.labels = c.labels;
    p.additives_tags = c.additives;
    if (c.nutrients) {
        p.nutriments = c.nutrients->facts();
    }
    return p;
}

// Keeps the order recommendations() returned, so tests of ranking compare the list directly and
// the others sort it first.
QStringList identities(const QList<ProductRecommendation> &results)
{
    QStringList ids;
    for (const ProductRecommendation &r : results) {
        ids.append(r.id);
    }
    return ids;
}

// The checker is const and shared by every case of a test; the overload that takes it evaluates
// each product through it.
class RecommendationsTest : public test::EnglishEngineTable
{
protected:
    const AdditiveChecker m_checker;
};

TEST_F(RecommendationsTest, NothingWithoutACategoryWordOfTheCurrentProduct)
{
    const HistoryProducts history {make({.identity = QStringLiteral("p/2"),
        .categories = QStringLiteral("Snacks"),
        .ingredients = QStringLiteral("corn, salt")})};
    // Absent categories, an empty text and a text whose words all drop out as generic must each
    // give nothing, even with a vegan snack in the history.
    for (const std::optional<QString> &categories : {std::optional<QString>(), std::optional<QString>(QString()),
             std::optional<QString>(QStringLiteral("en:foods, Plant-based, organic, ab"))}) {
        const ProductFacts current = make({.identity = QStringLiteral("p/1"), .categories = categories});
        // With an empty profile and a maximum of three, an empty result can come only from the
        // missing shared word.
        EXPECT_TRUE(recommendations(current, history, {}, 3, m_checker).isEmpty());
    }
}

// The two worked figures: a vegan label with five shared words against a
// product with two alerts, and a doubtful additive that is itself an alert.
TEST_F(RecommendationsTest, ScoresVerdictSharedWordsAndAlerts)
{
    struct Case
    {
        const char *name;
        ProductFacts current;
        ProductFacts candidate;
        AvoidanceProfile profile;
        int score;
        QStringList reasons;
        Status status;
        int alerts;
    };
    // Both products hold these five words, but only three count: 3 × 10 = 30 in the scores below.
    const QString cereals = QStringLiteral("Breakfasts, Cereals, Granolas, Mueslis, Crunchies");
    // 118 = 42 for the labelled vegan verdict + 30 for three shared words + 14 for no alerts + 32
    // for two alerts fewer than the current product's palm oil and 20 g of sugar. 24 = 14 for the
    // may-contain verdict from e471 + 10 for the one shared word, biscuit. It gets no alert bonus,
    // since the candidate has one alert and the current product none. An unlabelled vegan verdict
    // from ingredients alone weighs 34.
    const Case cases[] = {
        {"VeganLabelFiveWordsFewerAlerts",
            make({.identity = QStringLiteral("p/1"),
                .categories = cereals,
                .ingredients = QStringLiteral("oats, palm oil"),
                .nutrients = test::Nutrients {.sugars = 20.0}}),
            make({.identity = QStringLiteral("p/2"),
                .categories = cereals,
                .ingredients = QStringLiteral("oats, sunflower oil"),
                .labels = QStringList {QStringLiteral("vegan")}}),
            {.avoidPalmOil = true, .avoidHighSugar = true}, 118, {sameCategory, noAlerts, fewerAlerts, veganVerified},
            Status::vegan, 0},
        {"DoubtfulAdditiveOneWordOneAlert",
            make({.identity = QStringLiteral("p/1"),
                .categories = QStringLiteral("Biscuits"),
                .ingredients = QStringLiteral("flour, sugar")}),
            make({.identity = QStringLiteral("p/2"),
                .categories = QStringLiteral("Biscuits, Cookies"),
                .ingredients = QStringLiteral("flour, sugar"),
                .additives = QStringList {QStringLiteral("en:e471")}}),
            {.avoidSourceUncertainAdditives = true}, 24, {sameCategory}, Status::mayContain, 1},
        {"FoundNothingThreeWordsCounted", make({.identity = QStringLiteral("p/1"), .categories = cereals}),
            make({.identity = QStringLiteral("p/2"), .categories = cereals, .ingredients = QStringLiteral("oats")}), {},
            34 + 30 + 14, {sameCategory, noAlerts, veganVerified}, Status::vegan, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A history of one candidate, so exactly one result is expected and index 0 is its.
        const QList<ProductRecommendation> results = recommendations(c.current, {c.candidate}, c.profile, 3, m_checker);
        ASSERT_EQ(results.size(), 1);
        EXPECT_EQ(results[0].id, c.candidate.identity);
        EXPECT_EQ(results[0].score, c.score);
        EXPECT_EQ(results[0].reasonKeys, c.reasons);
        EXPECT_EQ(results[0].verdictStatus, c.status);
        EXPECT_EQ(results[0].personalAlertCount, c.alerts);
    }
}

TEST_F(RecommendationsTest, NutrientAdvantagesBeyondTheirMargins)
{
    // A NaN nutrient, on either side, must win no points rather than compare as lower or higher.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char *name;
        test::Nutrients current;
        test::Nutrients candidate;
        int extraPoints;
        QStringList extraReasons;
    };
    // Margins are strict. Sugar and fat must be more than 1 g lower (+8 each), energy more than 25
    // lower (+6), and protein more than 2 g higher (+4); exactly 1 g, 25 or 2 g earns nothing.
    // Alcohol earns +10 only when the candidate has none, not merely less. With the candidate's
    // sugar at 0, no points are expected.
    const Case cases[] = {
        {"SugarWithinOneGram", {.sugars = 10.0}, {.sugars = 9.0}, 0, {}},
        {"SugarBeyondOneGram", {.sugars = 11.0}, {.sugars = 9.5}, 8, {"recommendation_reason_lower_sugar"}},
        {"UnknownCandidateSugar", {.sugars = 11.0}, {.sugars = 0.0}, 0, {}},
        {"FatBeyondOneGram", {.fat = 30.0}, {.fat = 28.9}, 8, {"recommendation_reason_lower_fat"}},
        {"FatWithinOneGram", {.fat = 30.0}, {.fat = 29.0}, 0, {}},
        {"EnergyBeyond25", {.energy = 400.0}, {.energy = 374.0}, 6, {"recommendation_reason_lower_calories"}},
        {"EnergyWithin25", {.energy = 400.0}, {.energy = 375.0}, 0, {}},
        {"AlcoholFree", {.alcohol = 5.0}, {}, 10, {"recommendation_reason_no_alcohol"}},
        {"LessButSomeAlcohol", {.alcohol = 5.0}, {.alcohol = 0.1}, 0, {}},
        {"AlcoholNotANumber", {.alcohol = 5.0}, {.alcohol = nan}, 0, {}},
        {"ProteinBeyondTwoGrams", {.proteins = 5.0}, {.proteins = 7.5}, 4, {"recommendation_reason_more_protein"}},
        {"ProteinWithinTwoGrams", {.proteins = 5.0}, {.proteins = 7.0}, 0, {}},
        {"SugarNotANumber", {.sugars = nan}, {.sugars = 2.0}, 0, {}},
        {"AllAdvantagesInOrder", {.sugars = 20.0, .fat = 20.0, .energy = 500.0, .alcohol = 1.0, .proteins = 1.0},
            {.sugars = 5.0, .fat = 5.0, .energy = 300.0, .alcohol = 0.0, .proteins = 9.0}, 8 + 8 + 6 + 10 + 4,
            {"recommendation_reason_lower_sugar", "recommendation_reason_lower_fat",
                "recommendation_reason_lower_calories", "recommendation_reason_no_alcohol",
                "recommendation_reason_more_protein"}},
    };
    // A vegan candidate sharing one word, without alerts: 34 + 10 + 14.
    const int base = 58;
    // Both products share only the word biscuit, and the candidate's flour gives a vegan verdict
    // without alerts, so every case starts from the base of 58.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ProductFacts current = make(
            {.identity = QStringLiteral("p/1"), .categories = QStringLiteral("Biscuits"), .nutrients = c.current});
        const ProductFacts candidate = make({.identity = QStringLiteral("p/2"),
            .categories = QStringLiteral("Biscuits"),
            .ingredients = QStringLiteral("flour"),
            .nutrients = c.candidate});
        const QList<ProductRecommendation> results = recommendations(current, {candidate}, {}, 3, m_checker);
        ASSERT_EQ(results.size(), 1);
        EXPECT_EQ(results[0].score, base + c.extraPoints);
        // Nutrient reasons follow the base reasons, in the order sugar, fat, calories, alcohol,
        // protein, as the last case shows.
        EXPECT_EQ(results[0].reasonKeys, (QStringList {sameCategory, noAlerts, veganVerified} + c.extraReasons));
    }
}

TEST_F(RecommendationsTest, ProposesEachOtherProductOnceAndNeverANonVeganOne)
{
    const QString biscuits = QStringLiteral("Biscuits");
    const ProductFacts current = make({.identity = QStringLiteral("p/current"),
        .code = QStringLiteral(" 4001 "),
        .name = QStringLiteral("Current"),
        .categories = biscuits});
    // Only the oat product's first scan and the two barcode-less records may survive. Barcodes are
    // matched with spaces trimmed and case ignored, and without a barcode the record's identity
    // decides. The empty slot, the current product, its rescan, the milk product and the soup,
    // which shares no word, are all left out.
    const HistoryProducts history {
        std::nullopt,
        current,
        // Another record of the current product's barcode.
        make({.identity = QStringLiteral("p/rescan"),
            .code = QStringLiteral("4001"),
            .categories = biscuits,
            .ingredients = QStringLiteral("flour")}),
        make({.identity = QStringLiteral("p/milk"),
            .code = QStringLiteral("5000"),
            .categories = biscuits,
            .ingredients = QStringLiteral("flour, milk")}),
        // Scanned three times: only the first entry counts.
        make({.identity = QStringLiteral("p/oat-1"),
            .code = QStringLiteral("ABC"),
            .categories = biscuits,
            .ingredients = QStringLiteral("oats")}),
        make({.identity = QStringLiteral("p/oat-2"),
            .code = QStringLiteral(" abc"),
            .categories = biscuits,
            .ingredients = QStringLiteral("oats")}),
        make({.identity = QStringLiteral("p/oat-3"),
            .code = QStringLiteral("abc"),
            .categories = biscuits,
            .ingredients = QStringLiteral("oats")}),
        // The same product without a barcode comes back as the same record.
        make({.identity = QStringLiteral("p/nocode"),
            .code = QString(),
            .name = QStringLiteral("Rusks"),
            .categories = biscuits,
            .ingredients = QStringLiteral("wheat")}),
        make({.identity = QStringLiteral("p/nocode"),
            .name = QStringLiteral("Rusks"),
            .categories = biscuits,
            .ingredients = QStringLiteral("wheat")}),
        // Same name and brand, but another record: a product of its own.
        make({.identity = QStringLiteral("p/nocode-2"),
            .name = QStringLiteral(" RUSKS "),
            .categories = biscuits,
            .ingredients = QStringLiteral("wheat")}),
        make({.identity = QStringLiteral("p/soup"),
            .code = QStringLiteral("6000"),
            .categories = QStringLiteral("Soups"),
            .ingredients = QStringLiteral("water")}),
    };
    // A maximum of ten is above the number of survivors, so nothing is cut. The ids are sorted
    // because only the set is checked.
    const QList<ProductRecommendation> results = recommendations(current, history, {}, 10, m_checker);
    QStringList ids = identities(results);
    ids.sort();
    EXPECT_EQ(ids, (QStringList {"p/nocode", "p/nocode-2", "p/oat-1"}));
}

TEST_F(RecommendationsTest, BestScoreFirstThenByNameAndCutToTheMaximum)
{
    const QString biscuits = QStringLiteral("Biscuits");
    const ProductFacts current = make({.identity = QStringLiteral("p/current"), .categories = biscuits});
    // Zulu's vegan label scores 42 + 10 + 14 = 66. The flour, oat and rye products score 58 each,
    // and Alpha with e322 and no ingredients ranks last. Equal scores go by name, and the unnamed
    // product sorts before Alpha and Bravo.
    const HistoryProducts history {
        make({.identity = QStringLiteral("p/b"),
            .name = QStringLiteral("Bravo"),
            .categories = biscuits,
            .ingredients = QStringLiteral("flour")}),
        make({.identity = QStringLiteral("p/doubt"),
            .name = QStringLiteral("Alpha"),
            .categories = biscuits,
            .additives = QStringList {QStringLiteral("en:e322")}}),
        make({.identity = QStringLiteral("p/label"),
            .name = QStringLiteral("Zulu"),
            .categories = biscuits,
            .labels = QStringList {QStringLiteral("Vegan")}}),
        make({.identity = QStringLiteral("p/unnamed"), .categories = biscuits, .ingredients = QStringLiteral("oats")}),
        make({.identity = QStringLiteral("p/a"),
            .name = QStringLiteral("Alpha"),
            .categories = biscuits,
            .ingredients = QStringLiteral("rye")}),
    };
    struct Case
    {
        qsizetype maximum;
        QStringList expected;
    };
    // A maximum of three keeps the first three of the full order; zero gives an empty list.
    const Case cases[] = {
        {10, {"p/label", "p/unnamed", "p/a", "p/b", "p/doubt"}},
        {3, {"p/label", "p/unnamed", "p/a"}},
        {0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.maximum);
        EXPECT_EQ(identities(recommendations(current, history, {}, c.maximum, m_checker)), c.expected);
    }
}

// Callers that keep each product's analysis pass it in: the values given are
// the ones scored, none is worked out again from the product's data.
TEST_F(RecommendationsTest, ValuesComputedBeforehandAreScoredAsGiven)
{
    // The current product is a soup and the candidate a biscuit, so any shared word comes only
    // from the values given.
    const ProductFacts current = make({.identity = QStringLiteral("p/current"), .categories = QStringLiteral("Soups")});
    const ProductFacts plain = make({.identity = QStringLiteral("p/plain"),
        .name = QStringLiteral("Plain"),
        .categories = QStringLiteral("Biscuits"),
        .ingredients = QStringLiteral("flour")});
    // The duplicate checks below rely on number() giving the same int for the same text, for the
    // reference and for every candidate.
    TextNumbers numbers;
    const QList<int> soups = numbers.numbers({QStringLiteral("soup")});
    // Every candidate made here carries the proposal key of "plain". Its words span views the
    // caller's list, so soups must outlive the calls.
    const auto given = [&](const ProductFacts *product, Status status, VeganVerdict::Confidence confidence,
                           std::span<const int> words, int alerts) {
        return RecommendationCandidate {.product = product,
            .verdictStatus = status,
            .confidence = confidence,
            .categoryWords = words,
            .proposalKey = numbers.number(QStringLiteral("plain")),
            .personalAlertCount = alerts};
    };
    // Stands for the current product with two alerts; its unknown status and low confidence still
    // let candidates be scored against it.
    const RecommendationCandidate reference = given(&current, Status::unknown, VeganVerdict::Confidence::low, soups, 2);
    struct Case
    {
        const char *name;
        RecommendationCandidate candidate;
        QList<int> scores;
    };
    // 68 = 42 for a vegan verdict of high confidence + 10 for the shared word + 16 for one alert
    // fewer than the reference's two. 70 = 14 for may-contain + 10 + 14 for no alerts + 32 for two
    // fewer. A non-vegan status, no shared word or a null product gives no result.
    const Case cases[] = {
        // The given words, not the product's "Biscuits", decide the category.
        {"GivenWords", given(&plain, Status::vegan, VeganVerdict::Confidence::high, soups, 1), {42 + 10 + 16}},
        {"GivenStatus", given(&plain, Status::nonVegan, VeganVerdict::Confidence::high, soups, 0), {}},
        {"GivenAlerts", given(&plain, Status::mayContain, VeganVerdict::Confidence::low, soups, 0),
            {14 + 10 + 14 + 32}},
        {"NoSharedWord", given(&plain, Status::vegan, VeganVerdict::Confidence::high, {}, 0), {}},
        {"ProductGone", given(nullptr, Status::vegan, VeganVerdict::Confidence::high, soups, 0), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<int> scores;
        // This overload takes neither profile nor checker: status, confidence, words and alert
        // count are scored as given.
        for (const ProductRecommendation &r : recommendations(reference, {c.candidate}, 3)) {
            scores.append(r.score);
        }
        EXPECT_EQ(scores, c.scores);
    }
    // The given key, not the product's barcode, tells two entries of one product apart.
    const RecommendationCandidate one = given(&plain, Status::vegan, VeganVerdict::Confidence::high, soups, 0);
    RecommendationCandidate other = one;
    other.proposalKey = numbers.number(QStringLiteral("other"));
    EXPECT_EQ(recommendations(reference, {one, one}, 3).size(), 1);
    EXPECT_EQ(recommendations(reference, {one, other}, 3).size(), 2);

    // Values made as the overload taking the checker makes them give its alternatives.
    const HistoryProducts history {
        std::nullopt,
        make({.identity = QStringLiteral("p/milk"),
            .categories = QStringLiteral("Soups"),
            .ingredients = QStringLiteral("water, milk")}),
        make({.identity = QStringLiteral("p/palm"),
            .name = QStringLiteral("Palm"),
            .categories = QStringLiteral("Soups, Broths"),
            .ingredients = QStringLiteral("water, palm oil"),
            .nutrients = test::Nutrients {.sugars = 3.0}}),
        make({.identity = QStringLiteral("p/leek"),
            .code = QStringLiteral("7000"),
            .name = QStringLiteral("Leek"),
            .categories = QStringLiteral("Soups"),
            .ingredients = QStringLiteral("water, leeks")}),
        // Another record of the leek soup's barcode: proposed once.
        make({.identity = QStringLiteral("p/leek-again"),
            .code = QStringLiteral(" 7000"),
            .name = QStringLiteral("Leek"),
            .categories = QStringLiteral("Soups"),
            .ingredients = QStringLiteral("water, leeks")}),
    };
    const AvoidanceProfile profile {.avoidPalmOil = true};
    std::vector<QList<int>> words; // what the candidates' words view
    // Room for every history entry plus the current product keeps push_back from reallocating, so
    // the lists the candidates' spans view stay in place.
    words.reserve(history.size() + 1);
    // Verdict from evaluate, words from categoryTags numbered, key from proposalKey numbered, and
    // alerts as the number of avoidanceMatches under the palm-oil profile.
    const auto prepared = [&](const ProductFacts &facts) {
        const VeganVerdict verdict = m_checker.evaluate(facts);
        words.push_back(numbers.numbers(categoryTags(facts.categories.value_or(QString()))));
        return RecommendationCandidate {.product = &facts,
            .verdictStatus = verdict.status,
            .confidence = verdict.confidence,
            .categoryWords = words.back(),
            .proposalKey = numbers.number(proposalKey(facts)),
            .personalAlertCount = static_cast<int>(avoidanceMatches(facts, m_checker, profile).size())};
    };
    QList<RecommendationCandidate> candidates;
    for (const std::optional<ProductFacts> &entry : history) {
        // An empty slot becomes a default candidate, so list positions match history positions and
        // historyIndex can be compared directly.
        candidates.append(entry ? prepared(*entry) : RecommendationCandidate {});
    }
    const QList<ProductRecommendation> expected = recommendations(current, history, profile, 3, m_checker);
    const QList<ProductRecommendation> fromValues = recommendations(prepared(current), candidates, 3);
    ASSERT_EQ(identities(fromValues), (QStringList {"p/leek", "p/palm"}));
    // Leek, at history index 3, ranks first: vegan, one shared word and no alerts. Palm, at index
    // 2, shares soup but has its palm-oil alert; the milk soup is not vegan, and the second leek
    // record's trimmed barcode repeats the first.
    EXPECT_EQ(fromValues[0].historyIndex, 3);
    EXPECT_EQ(fromValues[1].historyIndex, 2);
    EXPECT_EQ(identities(fromValues), identities(expected));
    for (qsizetype i = 0; i < fromValues.size(); ++i) {
        EXPECT_EQ(fromValues[i].score, expected[i].score);
        EXPECT_EQ(fromValues[i].reasonKeys, expected[i].reasonKeys);
        EXPECT_EQ(fromValues[i].personalAlertCount, expected[i].personalAlertCount);
        EXPECT_EQ(fromValues[i].historyIndex, expected[i].historyIndex);
    }
}

} // namespace
} // namespace ostrel
