/*
 * Tests ingredientInsights on a table of products, and findVeganLabel on lists of labels. Each
 * InsightCase gives a product, a verdict status and the insights expected in order. The
 * parameterised test compares each insight's id, title and detail keys, evidence and severity
 * against its Expected entry. The title and detail keys come from kKeysByKind, chosen by how the
 * expected id starts. Evidence marked as a key is passed through qtTrId first, so it is compared
 * as the text the fixture's string table gives.
 */
#include "engine/AdditiveChecker.h"
#include "engine/IngredientInsight.h"

#include "AnalysisTestSupport.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using Severity = IngredientInsight::Severity;
using Status = VeganVerdict::Status;

// One insight expected at one position of the sorted list.
struct Expected
{
    QString id;
    QString evidence;
    Severity severity;
    // The evidence is a localised text: `evidence` holds its key.
    bool evidenceIsKey = false;
};

// name becomes the gtest test name through the lambda at the end of INSTANTIATE_TEST_SUITE_P and
// is all PrintTo writes. It must therefore be unique and hold only letters, digits and
// underscores.
struct InsightCase
{
    const char *name;
    ProductFacts product;
    Status status;
    QList<Expected> expected;
};

// Lets a case set just the fields it needs by designated initialisers. Every field left out stays
// std::nullopt, so the product lacks it. QString(), as in the rennet case, is a present but empty
// text.
struct Fields
{
    std::optional<QString> ingredients{};
    std::optional<QString> categories{};
    std::optional<QStringList> additives{};
    std::optional<QStringList> labels{};
    std::optional<QStringList> analysisTags{};
};

// Copies the five optional fields into an otherwise default ProductFacts.
ProductFacts product(const Fields &f)
{
    ProductFacts p;
    p.ingredients = f.ingredients;
    p.categories = f.categories;
    p.additives_tags = f.additives;
    p.labels = f.labels;
    p.ingredients_analysis_tags = f.analysisTags;
    return p;
}

// The title and detail keys each kind of insight carries, by the start of its
// id; the detail screen looks both up in the string table.
struct InsightKeys
{
    const char *idStart;
    const char *titleKey;
    const char *detailKey;
};

// keysOf returns the first entry whose idStart begins the id. An entry whose start is longer than
// another's must therefore come before it. Ids with no entry here, such as cross-contact or
// alcohol ones, would fail the ASSERT_NE below, so no case in this suite may expect them.
const InsightKeys kKeysByKind[] = {
    {"product_data_non_vegan", "insight_title_product_data_non_vegan", "insight_detail_product_data_non_vegan"},
    {"ingredient_", "insight_title_non_vegan_ingredient", "insight_detail_non_vegan_ingredient"},
    {"additive_", "insight_title_non_vegan_additive", "insight_detail_non_vegan_additive"},
    {"rennet_", "insight_title_animal_rennet", "insight_detail_animal_rennet"},
    {"uncertain_", "insight_title_uncertain_additive", "insight_detail_uncertain_additive"},
    {"vegan_label", "insight_title_vegan_label", "insight_detail_vegan_label"},
    {"no_known_flags", "insight_title_no_known_flags", "insight_detail_no_known_flags"},
};

// Linear search over the seven entries. It returns nullptr when no idStart is a prefix of id.
const InsightKeys *keysOf(const QString &id)
{
    for (const InsightKeys &keys : kKeysByKind) {
        if (id.startsWith(QLatin1StringView(keys.idStart)))
            return &keys;
    }
    return nullptr;
}

// Reports name the case instead of dumping its bytes.
void PrintTo(const InsightCase &c, std::ostream *os)
{
    *os << c.name;
}

// The fixture provides the string table that qtTrId reads for key evidence; the parameter supplies
// the case.
class IngredientInsightsTest : public test::EnglishEngineTable, public ::testing::WithParamInterface<InsightCase>
{
};

TEST_P(IngredientInsightsTest, ListsDistinctFindingsMostSeriousFirst)
{
    const InsightCase &c = GetParam();
    const AdditiveChecker checker;
    const QList<IngredientInsight> insights = ingredientInsights(c.product, c.status, checker);
    // Asserted rather than expected, so the loop never indexes c.expected past its end when the
    // counts differ.
    ASSERT_EQ(insights.size(), c.expected.size());
    for (qsizetype i = 0; i < insights.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(insights[i].id, c.expected[i].id);
        const InsightKeys *keys = keysOf(c.expected[i].id);
        // Fails the case when an expected id has no entry in kKeysByKind, rather than
        // dereferencing null.
        ASSERT_NE(keys, nullptr) << "no keys listed for " << c.expected[i].id.toStdString();
        EXPECT_EQ(insights[i].titleKey, QLatin1StringView(keys->titleKey));
        EXPECT_EQ(insights[i].detailKey, QLatin1StringView(keys->detailKey));
        // The same keyword stands in several languages with different
        // capitals; which list is read first is the checker's business.
        const QString expected =
            c.expected[i].evidenceIsKey ? qtTrId(qPrintable(c.expected[i].evidence)) : c.expected[i].evidence;
        // compare returns 0 when the texts are equal ignoring case. For example, a text written
        // "ΛΊΠΟΣ" matches the expected "λίπος".
        EXPECT_EQ(insights[i].evidence.compare(expected, Qt::CaseInsensitive), 0) << insights[i].evidence.toStdString();
        EXPECT_EQ(insights[i].severity, c.expected[i].severity);
    }
}

// The expected lists encode the order: severity first (avoid, then caution, then info), then
// evidence ignoring case. In the sorted case this gives butter, E120, ham, Speck, then E471, then
// the label. OnlySixWhoseEvidenceSortsFirst finds eight words and expects the first six by
// evidence, bacon through tallow, so veal and whey are left out.
INSTANTIATE_TEST_SUITE_P(
    Findings, IngredientInsightsTest,
    ::testing::Values(
        InsightCase{"NoDataNoInsight", {}, Status::unknown, {}},
        InsightCase{"ButterFromTwoListsIsOneInsight",
                    product({.ingredients = QStringLiteral("sugar, butter")}),
                    Status::nonVegan,
                    {{"ingredient_butter", "butter", Severity::avoid}}},
        InsightCase{"GreekInCapitals",
                    product({.ingredients = QStringLiteral("ΖΆΧΑΡΗ, ΛΊΠΟΣ")}),
                    Status::nonVegan,
                    {{"ingredient_λίπος", "λίπος", Severity::avoid}}},
        InsightCase{"UncertainAdditiveIsACaution",
                    product({.additives = QStringList{QStringLiteral("en:e471")}}),
                    Status::mayContain,
                    {{"uncertain_e471", "E471", Severity::caution}}},
        InsightCase{"RennetIsSearchedInCategoriesButKeywordsAreNot",
                    product({.ingredients = QString(), .categories = QStringLiteral("Milk, Pecorino Romano")}),
                    Status::nonVegan,
                    {{"rennet_pecorino_romano", "pecorino romano", Severity::avoid}}},
        InsightCase{"VeganLabelKeepsItsSpelling",
                    product({.labels = QStringList{QStringLiteral("en:organic"), QStringLiteral(" Vegan ")}}),
                    Status::vegan,
                    {{"vegan_label", " Vegan ", Severity::info}}},
        InsightCase{"VeganLabelByContainment",
                    product({.labels = QStringList{QStringLiteral("Certified Vegan Society")}}),
                    Status::vegan,
                    {{"vegan_label", "Certified Vegan Society", Severity::info}}},
        InsightCase{"LabelsThatDoNotSayVeganAreNoVeganLabel",
                    product({.ingredients = QStringLiteral("milk"),
                             .labels = QStringList{QStringLiteral("cruelty-free"),
                                                   QStringLiteral("União Vegetariana Europeia")}}),
                    Status::nonVegan,
                    {{"ingredient_milk", "milk", Severity::avoid}}},
        InsightCase{"SortedBySeverityThenEvidenceIgnoringCase",
                    product({.ingredients = QStringLiteral("Speck, butter, ham"),
                             .additives = QStringList{QStringLiteral("en:e471"), QStringLiteral("en:e120")},
                             .labels = QStringList{QStringLiteral("vegan friendly")}}),
                    Status::nonVegan,
                    {{"ingredient_butter", "butter", Severity::avoid},
                     {"additive_e120", "E120", Severity::avoid},
                     {"ingredient_ham", "ham", Severity::avoid},
                     {"ingredient_speck", "Speck", Severity::avoid},
                     {"uncertain_e471", "E471", Severity::caution},
                     {"vegan_label", "vegan friendly", Severity::info}}},
        InsightCase{"OnlySixWhoseEvidenceSortsFirst",
                    product({.ingredients = QStringLiteral("whey, veal, lard, bacon, tallow, ghee, casein, suet")}),
                    Status::nonVegan,
                    {{"ingredient_bacon", "bacon", Severity::avoid},
                     {"ingredient_casein", "casein", Severity::avoid},
                     {"ingredient_ghee", "ghee", Severity::avoid},
                     {"ingredient_lard", "lard", Severity::avoid},
                     {"ingredient_suet", "suet", Severity::avoid},
                     {"ingredient_tallow", "tallow", Severity::avoid}}},
        InsightCase{"ProductDatabaseVerdict",
                    product({.analysisTags = QStringList{QStringLiteral(" EN:Non-Vegan ")}}),
                    Status::nonVegan,
                    {{"product_data_non_vegan", "source_product_data", Severity::avoid, true}}},
        InsightCase{"NoKnownFlagsOnlyForAVeganVerdict",
                    product({.ingredients = QStringLiteral("water, sugar")}),
                    Status::vegan,
                    {{"no_known_flags", "source_local_heuristic", Severity::info, true}}},
        InsightCase{"NoKnownFlagsNotForOtherVerdicts",
                    product({.ingredients = QStringLiteral("water, sugar")}),
                    Status::unknown,
                    {}},
        InsightCase{"NoKnownFlagsNotWhenSomethingWasFound",
                    product({.additives = QStringList{QStringLiteral("en:e322")}}),
                    Status::vegan,
                    {{"uncertain_e322", "E322", Severity::caution}}}),
    [](const ::testing::TestParamInfo<InsightCase> &info) { return std::string(info.param.name); });

// findVeganLabel returns the matching label as written, untrimmed and in its own case, or nullopt
// when none names a vegan label.
TEST(FindVeganLabel, ReturnsTheFirstLabelThatNamesAVeganLabel)
{
    const AdditiveChecker checker;
    struct Case
    {
        QStringList labels;
        std::optional<QString> expected;
    };
    // In the third case "\tEN:VEGAN\n" comes before "vegan" and is the one returned, so the first
    // match wins. The fourth case shows that vegetarian and cruelty-free labels alone give
    // nullopt.
    const Case cases[] = {
        {{}, std::nullopt},
        {{QStringLiteral("en:organic"), QStringLiteral("en:fair-trade")}, std::nullopt},
        {{QStringLiteral("Organic"), QStringLiteral("\tEN:VEGAN\n"), QStringLiteral("vegan")},
         QStringLiteral("\tEN:VEGAN\n")},
        // Vegetarian and cruelty-free labels do not say vegan; a label that
        // says both vegan and cruelty-free does.
        {{QStringLiteral("Cruelty-free"), QStringLiteral("União Vegetariana Europeia")}, std::nullopt},
        {{QStringLiteral("cruelty-free"), QStringLiteral("Vegan & Cruelty-Free")},
         QStringLiteral("Vegan & Cruelty-Free")},
        {{QStringLiteral("Suitable for Vegans and vegetarians")},
         QStringLiteral("Suitable for Vegans and vegetarians")},
        // Accents typed as combining marks name the same label as the
        // composed letters, as they do for the verdict.
        {{QStringLiteral("Ve\u0301ge\u0301talien")}, QStringLiteral("Ve\u0301ge\u0301talien")},
    };
    // The trace names the case by its labels joined with '|', since a case has no name field.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.labels.join(u'|').toStdString());
        // Compares std::optional values, so a label found where none was expected fails as well as
        // a wrong label does.
        EXPECT_EQ(findVeganLabel(c.labels, checker), c.expected);
    }
    // Labels are searched for a few table entries that the others contain: every entry still names one.
    for (const QString &veganLabel : checker.veganLabels()) {
        // Each table entry is wrapped in other text, so it must be found inside a longer label. It
        // is also placed after "Organic", so the expected result is the second label, not the
        // first.
        const QString label = QStringLiteral("Label: ") + veganLabel + QStringLiteral(" (2024)");
        EXPECT_EQ(findVeganLabel({QStringLiteral("Organic"), label}, checker), label) << veganLabel.toStdString();
    }
}

} // namespace
} // namespace ostrel
