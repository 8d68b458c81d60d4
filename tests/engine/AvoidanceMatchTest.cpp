/*
 * Checks avoidanceMatches and formatPer100g against expected matches. Each parameterised case
 * builds a ProductFacts and an AvoidanceProfile, runs avoidanceMatches with a fresh
 * AdditiveChecker, and compares every match in order: id, the title and detail keys looked up from
 * the id, evidence and severity. The English string table fixture is installed around each test,
 * so evidence strings read as the user sees them. The formatting test switches the default locale
 * per case. A corpus test cuts statements of absence and plant phrases out of real ingredient
 * texts with its own patterns, then requires no match for any family whose only mentions were in
 * those statements.
 */
#include "engine/AvoidanceMatch.h"
#include "IngredientCorpus.h"
#include "engine/AdditiveChecker.h"

#include "AnalysisTestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <limits>

namespace ostrel {
namespace {

using Severity = AvoidanceMatch::Severity;

// One expected match. The title and detail keys are not listed per case; the test derives them
// from the id through kKeysById.
struct Expected
{
    QString id;
    QString evidence;
    Severity severity;
};

// The name labels the generated test and the PrintTo output. Expected entries must be in the exact
// order avoidanceMatches returns them.
struct AvoidanceCase
{
    const char *name;
    ProductFacts product;
    AvoidanceProfile profile;
    QList<Expected> expected;
};

// Only the ingredient text is set; categories, labels, additives and nutriments keep their
// defaults.
ProductFacts withIngredients(const QString &ingredients)
{
    ProductFacts p;
    p.ingredients = ingredients;
    return p;
}

// Fields a test leaves out of Nutrients stay 0.0, so only the named amount can cross a limit.
ProductFacts withNutrients(const test::Nutrients &n)
{
    ProductFacts p;
    p.nutriments = n.facts();
    return p;
}

// Takes a pointer to one bool member, e.g. only(&AvoidanceProfile::avoidHighSugar), and turns on
// just that flag, leaving every other member at its default.
AvoidanceProfile only(bool AvoidanceProfile::*flag)
{
    AvoidanceProfile profile;
    profile.*flag = true;
    return profile;
}

// The seven true values fill the profile's members in declaration order. The AllSevenInFixedOrder
// case depends on this turning every flag on.
AvoidanceProfile everything()
{
    return {true, true, true, true, true, true, true};
}

// A product that every avoidance would find something in.
ProductFacts everythingFound()
{
    ProductFacts p;
    // Each field feeds one family. "palm oil" gives palm_oil, "contains genetically modified"
    // gives gmo, and "pecorino" together with the Parmigiano Reggiano label gives animal_rennet.
    // The en:e471 tag gives the uncertain-additives match.
    p.ingredients = QStringLiteral("wheat, palm oil, contains genetically modified soy, pecorino");
    p.categories = QStringLiteral("Snacks");
    p.labels = QStringList {QStringLiteral("Parmigiano Reggiano")};
    p.additives_tags = QStringList {QStringLiteral("en:e471")};
    // Energy and proteins stay 0. Sugars 30, fat 25 and alcohol 4.5 are the amounts the expected
    // evidence strings quote.
    p.nutriments = test::Nutrients {.sugars = 30.0, .fat = 25.0, .alcohol = 4.5}.facts();
    return p;
}

// The title and detail keys each kind of match carries; the screens look both
// up in the string table.
struct MatchKeys
{
    const char *id;
    const char *titleKey;
    const char *detailKey;
};

// Every id a case expects needs a row here; otherwise keysOf returns null and ASSERT_NE fails that
// case.
const MatchKeys kKeysById[] = {
    {"alcohol", "avoidance_match_alcohol_title", "avoidance_match_alcohol_detail"},
    {"palm_oil", "avoidance_match_palm_oil_title", "avoidance_match_palm_oil_detail"},
    {"source_uncertain_additives", "avoidance_match_uncertain_additives_title",
        "avoidance_match_uncertain_additives_detail"},
    {"animal_rennet", "avoidance_match_animal_rennet_title", "avoidance_match_animal_rennet_detail"},
    {"gmo", "avoidance_match_gmo_title", "avoidance_match_gmo_detail"},
    {"high_sugar", "avoidance_match_high_sugar_title", "avoidance_match_high_sugar_detail"},
    {"high_fat", "avoidance_match_high_fat_title", "avoidance_match_high_fat_detail"},
};

// Linear scan over the seven rows, comparing the id as Latin-1 text; returns nullptr when no row
// has that id.
const MatchKeys *keysOf(const QString &id)
{
    for (const MatchKeys &keys : kKeysById) {
        if (id == QLatin1StringView(keys.id))
            return &keys;
    }
    return nullptr;
}

// Reports name the case instead of dumping its bytes.
void PrintTo(const AvoidanceCase &c, std::ostream *os)
{
    *os << c.name;
}

// Empty body: SetUp and TearDown come from EnglishEngineTable, and GetParam from
// WithParamInterface.
class AvoidanceMatchesTest
    : public test::EnglishEngineTable
    , public ::testing::WithParamInterface<AvoidanceCase>
{ };

TEST_P(AvoidanceMatchesTest, FindsTheEvidenceOfEachFlagThatIsOn)
{
    const AvoidanceCase &c = GetParam();
    const AdditiveChecker checker;
    const QList<AvoidanceMatch> matches = avoidanceMatches(c.product, checker, c.profile);
    // Asserting the size first stops the loop from indexing past the end of either list when the
    // counts differ.
    ASSERT_EQ(matches.size(), c.expected.size());
    for (qsizetype i = 0; i < matches.size(); ++i) {
        // Tags any failure below with the index of the match being compared.
        SCOPED_TRACE(i);
        EXPECT_EQ(matches[i].id, c.expected[i].id);
        const MatchKeys *keys = keysOf(c.expected[i].id);
        ASSERT_NE(keys, nullptr) << "no keys listed for " << c.expected[i].id.toStdString();
        EXPECT_EQ(matches[i].titleKey, QLatin1StringView(keys->titleKey));
        EXPECT_EQ(matches[i].detailKey, QLatin1StringView(keys->detailKey));
        EXPECT_EQ(matches[i].evidence, c.expected[i].evidence);
        EXPECT_EQ(matches[i].severity, c.expected[i].severity);
    }
}

// NaN compares false with any limit. The SugarNotANumberIsNotHigh case expects such an amount to
// give no match.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// The last argument names each instance after its case, so every name must be a valid gtest name
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Flags, AvoidanceMatchesTest,
    ::testing::Values(
        AvoidanceCase{"NoFlagOnFindsNothing", everythingFound(), {}, {}},
        AvoidanceCase{"AllSevenInFixedOrder",
                      everythingFound(),
                      everything(),
                      {{"alcohol", "4.5 g per 100 g", Severity::avoid},
                       {"palm_oil", "palm oil", Severity::caution},
                       {"source_uncertain_additives", "E471", Severity::caution},
                       {"animal_rennet", "parmigiano reggiano, pecorino", Severity::avoid},
                       {"gmo", "contains genetically modified", Severity::caution},
                       {"high_sugar", "30 g per 100 g", Severity::caution},
                       {"high_fat", "25 g per 100 g", Severity::caution}}},
        // Sugar and fat: strictly above the limit, from the stored amount.
        AvoidanceCase{
            "SugarAtTheLimitIsNotHigh", withNutrients({.sugars = 7.0}), only(&AvoidanceProfile::avoidHighSugar), {}},
        AvoidanceCase{"SugarJustAboveShowsOneDecimal",
                      withNutrients({.sugars = 7.3}),
                      only(&AvoidanceProfile::avoidHighSugar),
                      {{"high_sugar", "7.3 g per 100 g", Severity::caution}}},
        AvoidanceCase{"WholeSugarShowsNoDecimal",
                      withNutrients({.sugars = 12.0}),
                      only(&AvoidanceProfile::avoidHighSugar),
                      {{"high_sugar", "12 g per 100 g", Severity::caution}}},
        AvoidanceCase{"SugarNotANumberIsNotHigh",
                      withNutrients({.sugars = notANumber}),
                      only(&AvoidanceProfile::avoidHighSugar),
                      {}},
        AvoidanceCase{
            "FatAtTheLimitIsNotHigh", withNutrients({.fat = 20.0}), only(&AvoidanceProfile::avoidHighFat), {}},
        AvoidanceCase{"FatAboveTheLimitRoundsToOneDecimal",
                      withNutrients({.fat = 20.04}),
                      only(&AvoidanceProfile::avoidHighFat),
                      {{"high_fat", "20.0 g per 100 g", Severity::caution}}},
        AvoidanceCase{"NoNutrimentsNoAmounts",
                      withIngredients(QStringLiteral("water, sugar")),
                      {.avoidAlcohol = true, .avoidHighSugar = true, .avoidHighFat = true},
                      {}},
        // Alcohol: the stored amount decides first, then whole-word keywords.
        AvoidanceCase{"StoredAlcoholWinsOverText",
                      [] {
                          // Both the stored 0.5 g of alcohol and the keyword "wine" are present.
                          // The expected evidence is the amount, so the stored value is checked
                          // first.
                          ProductFacts p = withIngredients(QStringLiteral("water, wine"));
                          p.nutriments = test::Nutrients{.alcohol = 0.5}.facts();
                          return p;
                      }(),
                      only(&AvoidanceProfile::avoidAlcohol),
                      {{"alcohol", "0.5 g per 100 g", Severity::avoid}}},
        AvoidanceCase{"AlcoholKeywordAsWholeWord",
                      withIngredients(QStringLiteral("water, wine")),
                      only(&AvoidanceProfile::avoidAlcohol),
                      {{"alcohol", "wine", Severity::avoid}}},
        AvoidanceCase{"AlcoholKeywordInCapitalGreek",
                      withIngredients(QStringLiteral("ΝΕΡΌ, ΚΡΑΣΊ")),
                      only(&AvoidanceProfile::avoidAlcohol),
                      {{"alcohol", "κρασί", Severity::avoid}}},
        AvoidanceCase{"AlcoholKeywordInsideAWordDoesNotCount",
                      withIngredients(QStringLiteral("rumex, Rotwein-Essig")),
                      only(&AvoidanceProfile::avoidAlcohol),
                      {}},
        AvoidanceCase{"LongestAlcoholKeywordIsReported",
                      [] {
                          ProductFacts p;
                          // Labels are read as well. The lower-cased phrase "non-vegan beer" is
                          // reported rather than a shorter keyword found on the same words.
                          p.labels = QStringList{QStringLiteral("Non-Vegan Beer")};
                          return p;
                      }(),
                      only(&AvoidanceProfile::avoidAlcohol),
                      {{"alcohol", "non-vegan beer", Severity::avoid}}},
        AvoidanceCase{"AlcoholKeywordInAnotherScript",
                      withIngredients(QStringLiteral("ماء، نبيذ أحمر")),
                      only(&AvoidanceProfile::avoidAlcohol),
                      {{"alcohol", "نبيذ", Severity::avoid}}},
        // Palm oil and GMO keywords.
        AvoidanceCase{"PalmOilAnyCase",
                      withIngredients(QStringLiteral("vegetable oils (PALM OIL, rapeseed)")),
                      only(&AvoidanceProfile::avoidPalmOil),
                      {{"palm_oil", "palm oil", Severity::caution}}},
        AvoidanceCase{"ShortPalmKeywordStaysOutOfLongerWord",
                      withIngredients(QStringLiteral("Palmolein")),
                      only(&AvoidanceProfile::avoidPalmOil),
                      {{"palm_oil", "palmolein", Severity::caution}}},
        AvoidanceCase{"GmoOnlyAsAWord",
                      withIngredients(QStringLiteral("gmos-free? no: gmoney")),
                      only(&AvoidanceProfile::avoidGMO),
                      {}},
        AvoidanceCase{"GmoLongestPhraseWins",
                      withIngredients(QStringLiteral("Produced from genetically modified maize")),
                      only(&AvoidanceProfile::avoidGMO),
                      {{"gmo", "produced from genetically modified", Severity::caution}}},
        // The three keyword families are read as the verdict reads its keywords: a vinegar, a statement
        // that the product is free of something and a "non-" name nothing.
        AvoidanceCase{"AbsenceAndPlantPhrasesAreNoMatch",
                      [] {
                          // Every phrase here is either an absence statement or a plant phrase.
                          // With all flags on, the expected list is empty.
                          ProductFacts p = withIngredients(
                              QStringLiteral("red wine vinegar, vinaigre de vin, palm oil free, sans huile de palme, "
                                             "non-GMO, not genetically modified, sans alcool"));
                          p.labels = QStringList{QStringLiteral("Ohne Alkohol"), QStringLiteral("Free from palm oil")};
                          return p;
                      }(),
                      everything(),
                      {}},
        AvoidanceCase{"AnAbsenceLeavesTheOtherFamiliesFound",
                      withIngredients(QStringLiteral("non-GMO soy, palm oil, rum")),
                      everything(),
                      {{"alcohol", "rum", Severity::avoid}, {"palm_oil", "palm oil", Severity::caution}}},
        // Additives and rennet: every hit, sorted and joined.
        AvoidanceCase{"UncertainAdditivesSorted",
                      [] {
                          ProductFacts p;
                          // "fr:e322" carries another prefix and is ignored, and E120 is of animal
                          // origin rather than uncertain. The evidence lists E322 before E471 even
                          // though E471 is tagged first.
                          p.additives_tags = QStringList{QStringLiteral("en:e471"), QStringLiteral("en:e322"),
                                                         QStringLiteral("fr:e322"), QStringLiteral("en:e120")};
                          return p;
                      }(),
                      only(&AvoidanceProfile::avoidSourceUncertainAdditives),
                      {{"source_uncertain_additives", "E322, E471", Severity::caution}}},
        AvoidanceCase{"RennetInLabelsAndCategories",
                      [] {
                          ProductFacts p;
                          p.categories = QStringLiteral("Cheeses, Pecorino");
                          p.labels = QStringList{QStringLiteral("Parmigiano Reggiano DOP")};
                          return p;
                      }(),
                      only(&AvoidanceProfile::strictAnimalRennet),
                      {{"animal_rennet", "parmigiano reggiano, pecorino", Severity::avoid}}}),
    [](const ::testing::TestParamInfo<AvoidanceCase> &info) { return std::string(info.param.name); });

struct FormatCase
{
    QLocale locale;
    double grams;
    QString expected;
};

class FormatPer100gTest : public test::EnglishEngineTable
{ };

// The amount follows the user's locale; the surrounding text is the string
// table's.
TEST_F(FormatPer100gTest, UsesTheLocaleNumberStyleAndOneDecimalOnlyWhenNeeded)
{
    // Each case sets the default locale. The fixture's TearDown restores en_US so later tests are
    // unaffected.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const FormatCase cases[] = {
        {english, 7.3, QStringLiteral("7.3 g per 100 g")},
        {english, 12.0, QStringLiteral("12 g per 100 g")},
        {english, 0.96, QStringLiteral("1.0 g per 100 g")},
        {english, 1234.5, QStringLiteral("1,234.5 g per 100 g")},
        {german, 7.3, QStringLiteral("7,3 g per 100 g")},
        {german, 12.0, QStringLiteral("12 g per 100 g")},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.grams);
        QLocale::setDefault(c.locale);
        EXPECT_EQ(formatPer100g(c.grams), c.expected);
    }
}

// Over the whole corpus: a product whose only mentions of alcohol, palm oil or genetic modification are
// statements that it has none ("non-GMO", "sans huile de palme", "alcohol-free") or plant phrases (a
// vinegar of wine, brewer's yeast) gets no such flag. The statements are cut out of the text by patterns
// written here, apart from the engine's reading; where no keyword of the family is left, none may match.
TEST(AvoidanceMatchesOverTheCorpus, StatementsOfAbsenceAndPlantPhrasesFlagNothing)
{
    // Case-insensitive matching, plus Unicode properties, so that \b treats accented letters in
    // words such as "bière" and "palmöl" as word characters.
    const auto pattern = [](const char *text) {
        return QRegularExpression(QString::fromUtf8(text),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    };
    // The first pattern is a negating word, optional separators and an article, then a family
    // term, as in "sans huile de palme". The second is a term followed by free/frei. The rest are
    // wine vinegars and brewer's yeasts.
    const QRegularExpression statements[] = {
        pattern(R"(\b(non|not|no|sans|ohne|sin|senza|without|free from|free of)[\s:-]*(a |any |d'|de |the )?)"
                R"((gmos?|ogm|genetically (modified|engineered)|bioengineered|palm oil|huile de palme|olio di palma|)"
                R"(aceite de palma|palmöl|palmoel|alcohol|alcool|alkohol|alcoholic)\b)"),
        pattern(R"(\b(gmo|palm[ -]oil|alcohol)[\s-]*(free|frei)\b)"),
        pattern(R"(\b(red |white )?wine[\s-]*vinegar\b|\bvinaigre[\s-]+de[\s-]+vin\b|\bvinagre[\s-]+de[\s-]+vino\b)"),
        pattern(
            R"(\baceto[\s-]+di[\s-]+vino\b|\bweinessig\b|\blevure[\s-]+de[\s-]+bière\b|\blevadura[\s-]+de[\s-]+cerveza\b)"),
        pattern(R"(\bbrewer'?s[\s-]+yeast\b)"),
    };
    const AdditiveChecker checker;
    // The alcohol keywords of every language are merged into one list; the palm oil and GMO lists
    // come from static members.
    QStringList alcohol;
    for (const QStringList &keywords : checker.alcoholRelatedIngredients())
        alcohol += keywords;
    const struct
    {
        const char *id;
        QStringList keywords;
        AvoidanceProfile profile;
    } families[] = {
        {"alcohol", alcohol, only(&AvoidanceProfile::avoidAlcohol)},
        {"palm_oil", AdditiveChecker::palmOilKeywords(), only(&AvoidanceProfile::avoidPalmOil)},
        {"gmo", AdditiveChecker::gmoKeywords(), only(&AvoidanceProfile::avoidGMO)},
    };
    // A keyword as a whole word, as the lists were searched before the reading took them over.
    const auto mentions = [](const QString &text, const QStringList &keywords) {
        // Builds one whole-word regex per keyword on each call, with the keyword escaped so its
        // punctuation matches literally.
        return std::any_of(keywords.cbegin(), keywords.cend(), [&text](const QString &keyword) {
            return QRegularExpression(
                QStringLiteral("\\b") + QRegularExpression::escape(keyword) + QStringLiteral("\\b"),
                QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption)
                .match(text)
                .hasMatch();
        });
    };
    int statementsOnly = 0;
    // Each product is taken by value so its nutriments can be cleared here. That way a stored
    // alcohol amount cannot produce a match the text check is not about.
    for (ProductFacts product : test::readIngredientCorpus(1)) {
        product.nutriments.reset();
        const QString &text = *product.ingredients;
        QString stripped = text;
        for (const QRegularExpression &statement : statements)
            stripped.replace(statement, QStringLiteral(" "));
        // Texts that no pattern changed hold no statement and say nothing about this rule.
        if (stripped == text)
            continue;
        for (const auto &family : families) {
            // A family counts only if the original text mentions it and the stripped text no
            // longer does. Its every mention then sat inside a statement.
            if (!mentions(text, family.keywords) || mentions(stripped, family.keywords))
                continue;
            ++statementsOnly;
            // The profile turns on that family alone, so a match from another family cannot fail
            // this check.
            EXPECT_TRUE(avoidanceMatches(product, checker, family.profile).isEmpty())
                << family.id << ": " << text.toStdString();
        }
    }
    // The corpus holds a few hundred such texts; far fewer means the patterns no longer meet them.
    EXPECT_GT(statementsOnly, 200);
}

} // namespace
} // namespace ostrel
