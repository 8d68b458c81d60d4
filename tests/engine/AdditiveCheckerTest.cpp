#include "engine/AdditiveChecker.h"
#include "engine/TextWords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include <optional>
#include <vector>

namespace ostrel {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;
using Status = VeganVerdict::Status;
using Confidence = VeganVerdict::Confidence;
using Source = VeganVerdict::Source;

QStringList list(std::initializer_list<const char *> items)
{
    QStringList result;
    for (const char *item : items)
        result.append(QString::fromUtf8(item));
    return result;
}

// --- tables ------------------------------------------------------------------

// The keywords the one reading finds in a text, each table entry once, as written in its table.
QStringList keywordsIn(const AdditiveChecker &checker, const QString &text)
{
    QStringList keywords;
    for (const IngredientFinding &finding : checker.readIngredients(text))
        keywords.append(finding.keyword);
    return keywords;
}

TEST(AdditiveCheckerTables, HaveTheShapeTheMatchersRelyOn)
{
    const AdditiveChecker checker;
    const QStringList allLanguages
        = list({"ar", "de", "el", "en", "es", "fi", "fr", "it", "nl", "pl", "pt", "sv", "tr"});
    QStringList meatLanguages = allLanguages;
    QStringList alcoholLanguages = meatLanguages;
    alcoholLanguages.removeAll("sv");
    alcoholLanguages.removeAll("pt");
    alcoholLanguages.removeAll("it");
    EXPECT_EQ(checker.dairyProductsAndEggs().keys(), allLanguages);
    EXPECT_EQ(checker.meatRelatedIngredients().keys(), meatLanguages);
    EXPECT_EQ(checker.alcoholRelatedIngredients().keys(), alcoholLanguages);
    EXPECT_EQ(checker.otherAnimalIngredients().keys(), allLanguages);

    // Repetitions stay: both German entries are kept and both are found.
    EXPECT_EQ(checker.dairyProductsAndEggs().value("de").count("Frischkäse"), 2);
    EXPECT_EQ(keywordsIn(checker, "frischkäse").count("Frischkäse"), 2);

    // Tables are shared, not rebuilt per checker.
    const AdditiveChecker other;
    EXPECT_EQ(&checker.dairyProductsAndEggs(), &other.dairyProductsAndEggs());
    EXPECT_EQ(&checker.veganLabels(), &other.veganLabels());
}

// What each additive code stands for, as a product's additive list names it: the codes of animal origin
// make a product not vegan, the two of either origin are a warning, and a code stands in one table only.
TEST(AdditiveCheckerTables, EachCodeStandsForWhatItIs)
{
    struct Case
    {
        const char *code;
        Status status;
    };
    const Case cases[] = {
        {"E120", Status::nonVegan}, // carmine
        {"E441", Status::nonVegan}, // gelatine
        {"E901", Status::nonVegan}, // beeswax
        {"E904", Status::nonVegan}, // shellac
        {"E542", Status::nonVegan}, // bone phosphate
        {"E913", Status::nonVegan}, // lanolin
        {"E966", Status::nonVegan}, // lactitol
        {"E1105", Status::nonVegan}, // lysozyme
        {"E472e", Status::nonVegan},
        {"E479b", Status::nonVegan},
        {"E322", Status::mayContain}, // lecithins
        {"E471", Status::mayContain}, // mono- and diglycerides
        {"E330", Status::vegan}, // citric acid
        {"E472", Status::vegan}, // no code of the tables: only its lettered kinds are
        {"E160a", Status::vegan},
    };
    const AdditiveChecker checker;
    for (const Case &c : cases) {
        const QString code = QString::fromUtf8(c.code);
        const VeganVerdict verdict
            = checker.evaluate("", std::nullopt, QStringList {QStringLiteral("en:") + code.toLower()}, {}, {});
        EXPECT_EQ(verdict.status, c.status) << c.code;
        EXPECT_EQ(checker.nonVeganAdditives().contains(code), c.status == Status::nonVegan) << c.code;
        EXPECT_EQ(checker.sourceUncertainAdditives().contains(code), c.status == Status::mayContain) << c.code;
    }
    for (const QString &code : checker.sourceUncertainAdditives().keys())
        EXPECT_FALSE(checker.nonVeganAdditives().contains(code)) << code.toStdString();
}

TEST(AdditiveCheckerTables, TextsAreLocalisedWhenTheCheckerIsMade)
{
    const AdditiveChecker before;
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(":/i18n/engine_test_fr.qm")));
    QCoreApplication::installTranslator(&french);
    const AdditiveChecker during;
    const VeganVerdict duringVerdict = during.evaluate("lait", std::nullopt, list({"en:e120", "en:e471"}), {}, {});
    const VeganVerdict taggedVerdict = during.evaluate("", std::nullopt, {}, {}, list({"en:non-vegan"}));
    QCoreApplication::removeTranslator(&french);

    const QString frenchAdditive = QStringLiteral("Cet additif est d’origine animale.");
    for (const QString &text : during.nonVeganAdditives())
        EXPECT_EQ(text, frenchAdditive);
    EXPECT_EQ(during.sourceUncertainAdditives().value("E471"),
        QStringLiteral("Cet additif peut être d’origine animale ou végétale."));
    EXPECT_EQ(duringVerdict.reasons.value("lait"), QStringLiteral("Ce produit contient des ingrédients non végans."));
    EXPECT_EQ(duringVerdict.reasons.value("E120"), frenchAdditive);
    EXPECT_EQ(taggedVerdict.reasons.value(QStringLiteral("Base de produits")),
        QStringLiteral("La base de produits indique que ce produit n’est pas végan."));

    // A checker keeps the language that was active when it was made.
    EXPECT_EQ(before.nonVeganAdditives().value("E120"), QStringLiteral("additive_non_vegan_warning"));
    EXPECT_EQ(before.evaluate("lait", std::nullopt, {}, {}, {}).reasons.value("lait"),
        QStringLiteral("non_vegan_ingredient"));
}

// --- keyword matcher ----------------------------------------------------------

struct KeywordCase
{
    const char *text;
    std::vector<const char *> found;
    std::vector<const char *> notFound;
};

TEST(AdditiveCheckerKeywords, MatchWhereTheWordsOfTheKeywordFollowEachOther)
{
    const KeywordCase cases[] = {
        // Words are compared lower-cased; the keyword comes back as written.
        {"Zucker, MILCH, Kakaobutter", {"Milch"}, {"Butter", "milk"}},
        // The words of a keyword follow each other, joined by blanks, hyphens
        // or apostrophes only: "cream, ice" names cream and ice, no ice cream.
        // One ingredient is one keyword: the longest found on its words.
        {"ice cream", {"ice cream"}, {"cream"}},
        {"cream, ice", {"cream"}, {"ice cream"}},
        {"blanc d’œuf de poule", {"blanc d'œuf de poule"}, {}},
        {"poule: blanc de l'œuf (d)", {}, {"blanc d'œuf de poule"}},
        {"blanc d'œuf", {"blanc d'œuf"}, {"blanc d'œuf de poule"}},
        // Hyphens and apostrophes separate words in text and keyword alike.
        {"kippenei eiwit", {"kippenei-eiwit"}, {}},
        {"Molkeprotein-Konzentrate", {"Molkeprotein-Konzentrate"}, {}},
        // Digits belong to words.
        {"milk2 beef", {"beef"}, {"milk"}},
        // Whole words only: no keyword inside a longer word.
        {"buttermilk", {"buttermilk"}, {"butter", "milk"}},
        {"Hähnchenbrust", {}, {"Hühnchen"}},
        // Full Unicode lower-casing across scripts.
        {"ΓΆΛΑ και ΜΈΛΙ", {"γάλα"}, {}},
        // A capital sigma ending a word is the final sigma of the keywords.
        {"ΖΆΧΑΡΗ, ΛΊΠΟΣ, ΖΩΜΌΣ ΚΡΈΑΤΟΣ", {"λίπος", "ζωμός κρέατος"}, {}},
        {"SÜT TOZU", {"süt tozu"}, {"süt"}},
        {"حليب، سكر", {"حليب"}, {}},
        // An accent typed as a combining mark equals the composed letter.
        {"cre\u0300me fraiche", {"crème"}, {"crème fraîche"}},
        {"cre\u0300me frai\u0302che", {"crème fraîche"}, {"crème"}},
        // A letter outside the Basic Multilingual Plane is part of the word.
        {"milk\U0001D400", {}, {"milk"}},
        {"", {}, {"milk"}},
        {"., ;()", {}, {"milk"}},
    };
    const AdditiveChecker checker;
    for (const KeywordCase &c : cases) {
        const QStringList found = keywordsIn(checker, QString::fromUtf8(c.text));
        for (const char *keyword : c.found)
            EXPECT_THAT(found, Contains(QString::fromUtf8(keyword))) << c.text;
        for (const char *keyword : c.notFound)
            EXPECT_THAT(found, Not(Contains(QString::fromUtf8(keyword)))) << c.text;
    }
}

// Each table entry is found by the reading in a text that is the entry itself, written as in the table,
// in lower case and in capitals (where capitals lower-case back to it: "ß" becomes "SS", Turkish "ı" "I"), so no entry is
// out of reach of the word index; Greek in capitals ends words with a capital Σ, the final ς of the tables.
TEST(AdditiveCheckerKeywords, FindEveryEntryAsWrittenInLowerCaseAndInCapitals)
{
    const AdditiveChecker checker;
    for (const KeywordMap *table : {&checker.dairyProductsAndEggs(), &checker.meatRelatedIngredients(),
             &checker.otherAnimalIngredients(), &checker.alcoholRelatedIngredients()}) {
        for (auto language = table->cbegin(); language != table->cend(); ++language) {
            for (const QString &keyword : language.value()) {
                QStringList texts {keyword, keyword.toLower()};
                if (TextWords::matchingForm(keyword.toUpper()) == TextWords::matchingForm(keyword))
                    texts.append(keyword.toUpper());
                for (const QString &text : texts)
                    EXPECT_THAT(keywordsIn(checker, text), Contains(keyword)) << text.toStdString();
            }
        }
    }
}

TEST(AdditiveCheckerKeywords, LoneSurrogatesSeparateWords)
{
    // Built from UTF-16 units: a UTF-8 literal cannot carry a lone surrogate.
    const AdditiveChecker checker;
    for (const char16_t unit : {char16_t(0xD800), char16_t(0xDC00)}) {
        QString text = QStringLiteral("milk");
        text.append(QChar(unit));
        text.append(QStringLiteral("beef"));
        const QStringList found = keywordsIn(checker, text);
        EXPECT_THAT(found, Contains(QStringLiteral("milk")));
        EXPECT_THAT(found, Contains(QStringLiteral("beef")));
    }
}

TEST(AdditiveCheckerKeywords, FindEveryTableEntryOnce)
{
    const AdditiveChecker checker;
    // "butter" (English) and "Butter" (German) are two entries; each comes
    // back once for the one word.
    const QStringList found = keywordsIn(checker, "sugar, butter, butter");
    EXPECT_EQ(found.count("butter"), 1);
    EXPECT_EQ(found.count("Butter"), 1);
    EXPECT_EQ(found.size(), 2);
}

// --- rennet cheeses -------------------------------------------------------------

TEST(AdditiveCheckerRennet, FindsNamesAsSubstringsAndDropsNamesInsideLongerOnes)
{
    const std::pair<const char *, QStringList> cases[] = {
        {"Parmigiano Reggiano DOP", list({"parmigiano reggiano"})},
        {"parmigiano", list({"parmigiano"})},
        {"PECORINO ROMANO and pecorino", list({"pecorino romano"})},
        {"gorgonzolapiccante", list({"gorgonzola"})},
        // Table order, not text order.
        {"grana padano, parmesan", list({"parmesan", "grana padano"})},
        {"parmigiano reggiano, pecorino", list({"parmigiano reggiano", "pecorino"})},
        {"cheddar", {}},
        {"", {}},
    };
    const AdditiveChecker checker;
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(checker.findAnimalRennetCheeses(QString::fromUtf8(text)), expected) << text;
}

// Names are compared by their first characters before the whole: each name of the table is found
// alone, at the very end of a text, and glued to letters on both sides.
TEST(AdditiveCheckerRennet, FindsEveryNameOfTheTableWhereverItStands)
{
    const AdditiveChecker checker;
    for (const QString &name : checker.animalRennetCheeses()) {
        for (const QString &text :
            {name, QStringLiteral("Milk, ") + name.toUpper(), QStringLiteral("xx") + name + QStringLiteral("yy")})
            EXPECT_TRUE(checker.findAnimalRennetCheeses(text).contains(name)) << text.toStdString();
        EXPECT_FALSE(checker.findAnimalRennetCheeses(name.chopped(1)).contains(name)) << name.toStdString();
    }
}

// --- additive tags ------------------------------------------------------------

TEST(AdditiveCheckerAdditives, AcceptTheEnglishPrefixOrNoneInAnyCase)
{
    struct Case
    {
        QStringList tags;
        QStringList nonVegan;
        QStringList uncertain;
    };
    const Case cases[] = {
        {list({"en:e120"}), list({"E120"}), {}},
        {list({"en:E472E", "E441"}), list({"E472e", "E441"}), {}},
        {list({" EN:e120 \n"}), list({"E120"}), {}},
        // Another language's prefix is kept and so never matches.
        {list({"fr:e120", "de:e471"}), {}, {}},
        // Repeated tags give repeated codes, in tag order.
        {list({"en:e471", "en:e120", "en:e120", "en:e322"}), list({"E120", "E120"}), list({"E471", "E322"})},
        // A Roman numeral names a kind of the additive the tables list (E440(ii), amidated pectin); a letter
        // names another additive, and a longer number too.
        {list({"en:e440ii", "en:e322i"}), list({"E440"}), list({"E322"})},
        {list({"en:e120a", "en:e4711"}), {}, {}},
        {list({"en:e1200", "en:e12", "en:", "", "e", "120"}), {}, {}},
        {{}, {}, {}},
    };
    const AdditiveChecker checker;
    for (const Case &c : cases) {
        EXPECT_EQ(checker.findNonVeganAdditives(c.tags), c.nonVegan) << c.tags.join('|').toStdString();
        EXPECT_EQ(checker.findSourceUncertainAdditives(c.tags), c.uncertain) << c.tags.join('|').toStdString();
    }
}

// --- vegan labels -------------------------------------------------------------------

TEST(AdditiveCheckerLabels, NeedAnExactLabelAfterTrimmingAndLowerCasing)
{
    const std::pair<QStringList, bool> cases[] = {
        {list({"en:vegan"}), true},
        {list({"en:organic", " Vegan "}), true},
        {list({"Vegan Friendly"}), true},
        {list({"VÉGÉTALIEN"}), true},
        {list({"VE\u0301GE\u0301TALIEN"}), true},
        {list({"Vegan & Cruelty-Free"}), true},
        {list({"União Vegetariana Europeia Vegano"}), true},
        {list({"vegan-friendly"}), false},
        {list({"Certified Vegan Society"}), false},
        // Vegetarian is not vegan: milk and eggs are vegetarian.
        {list({"vegetariano"}), false},
        {list({"en:vegetarian"}), false},
        {list({"União Vegetariana Europeia"}), false},
        // A claim about testing on animals, not about what the product holds.
        {list({"cruelty-free"}), false},
        {list({""}), false},
        {{}, false},
    };
    const AdditiveChecker checker;
    for (const auto &[labels, expected] : cases)
        EXPECT_EQ(checker.hasVeganLabel(labels), expected) << labels.join('|').toStdString();
}

// --- evaluation -----------------------------------------------------------------

// Without a string table every localised text is its key, so the expected
// maps below name the keys.
struct EvaluationCase
{
    const char *name;
    const char *ingredients;
    std::optional<const char *> categories;
    QStringList additives;
    QStringList labels;
    QStringList analysisTags;
    Status status;
    Confidence confidence;
    Source source;
    QMap<QString, QString> reasons;
    QMap<QString, QString> warnings;
};

TEST(AdditiveCheckerEvaluate, AppliesTheFirstRuleThatHolds)
{
    const QMap<QString, QString> productDataSaysNonVegan {{"source_product_data", "non_vegan_prod"}};
    const QMap<QString, QString> markedVegan {{"vegan_label_detected", ""}};
    const QMap<QString, QString> noInfo {{"no_info", ""}};
    const QMap<QString, QString> nothingFound {{"no_non_vegan_found", ""}};

    const EvaluationCase cases[] = {
        // The product database's analysis decides before labels and ingredients.
        {"non-vegan tag beats a vegan label", "water", std::nullopt, {}, list({"vegan"}), list({" EN:Non-Vegan "}),
            Status::nonVegan, Confidence::high, Source::openFoodFacts, productDataSaysNonVegan, {}},
        {"non-vegan tag beats a vegan tag", "", std::nullopt, {}, {}, list({"en:vegan", "non-vegan"}), Status::nonVegan,
            Confidence::high, Source::openFoodFacts, productDataSaysNonVegan, {}},
        {"vegan tag beats milk", "milk", std::nullopt, {}, {}, list({"vegan"}), Status::vegan, Confidence::high,
            Source::openFoodFacts, markedVegan, {}},
        // Only exact tag values count; an unknown one still counts as data.
        {"unknown-status tag alone", "", std::nullopt, {}, {}, list({"en:vegan-status-unknown"}), Status::vegan,
            Confidence::medium, Source::localHeuristic, nothingFound, {}},
        {"maybe-vegan tag with milk", "milk", std::nullopt, {}, {}, list({"en:maybe-vegan"}), Status::nonVegan,
            Confidence::medium, Source::localHeuristic, {{"milk", "non_vegan_ingredient"}}, {}},
        // Nothing to analyse.
        {"blank ingredients", " \n\t ", std::nullopt, {}, {}, {}, Status::unknown, Confidence::low, Source::missingData,
            noInfo, {}},
        {"blank categories", "", "  \n", {}, {}, {}, Status::unknown, Confidence::low, Source::missingData, noInfo, {}},
        {"an empty label is still a label", "", std::nullopt, {}, list({""}), {}, Status::vegan, Confidence::medium,
            Source::localHeuristic, nothingFound, {}},
        // A vegan label decides before the ingredients.
        {"vegan label with milk", "milk", std::nullopt, {}, list({"Vegan "}), {}, Status::vegan, Confidence::high,
            Source::veganLabel, markedVegan, {}},
        {"vegetarian label with milk", "milk", std::nullopt, {}, list({"vegetariano"}), {}, Status::nonVegan,
            Confidence::medium, Source::localHeuristic, {{"milk", "non_vegan_ingredient"}}, {}},
        // Labels that a product with milk can carry decide nothing.
        {"vegetarian union label with milk", "milk", std::nullopt, {}, list({"união vegetariana europeia"}), {},
            Status::nonVegan, Confidence::medium, Source::localHeuristic, {{"milk", "non_vegan_ingredient"}}, {}},
        {"cruelty-free label with milk", "milk", std::nullopt, {}, list({"Cruelty-Free"}), {}, Status::nonVegan,
            Confidence::medium, Source::localHeuristic, {{"milk", "non_vegan_ingredient"}}, {}},
        {"the vegetarian union's vegan label", "milk", std::nullopt, {}, list({"união vegetariana europeia vegano"}),
            {}, Status::vegan, Confidence::high, Source::veganLabel, markedVegan, {}},
        // Findings.
        {"German keyword", "Zucker, Milch, Kakaobutter", std::nullopt, {}, {}, {}, Status::nonVegan, Confidence::medium,
            Source::localHeuristic, {{"Milch", "non_vegan_ingredient"}}, {}},
        {"Greek in capitals", "ΚΡΈΑΣ ΠΡΟΒΆΤΟΥ, ΑΛΆΤΙ", std::nullopt, {}, {}, {}, Status::nonVegan, Confidence::medium,
            Source::localHeuristic, {{"κρέας προβάτου", "non_vegan_ingredient"}}, {}},
        {"Greek category in capitals", "", "ΖΩΜΌΣ ΚΡΈΑΤΟΣ", {}, {}, {}, Status::nonVegan, Confidence::medium,
            Source::localHeuristic, {{"ζωμός κρέατος", "non_vegan_category"}}, {}},
        // One finding for "butter" and "Butter", under the spelling met first.
        {"categories run last", "sugar, butter", "Snacks, Butter", {}, {}, {}, Status::nonVegan, Confidence::medium,
            Source::localHeuristic, {{"butter", "non_vegan_category"}}, {}},
        {"uncertain additive only", "", std::nullopt, list({"en:e471"}), {}, {}, Status::mayContain, Confidence::medium,
            Source::localHeuristic, {}, {{"E471", "additive_source_uncertain_warning"}}},
        {"animal and uncertain additives", "", std::nullopt, list({"en:e120", "en:e471"}), {}, {}, Status::nonVegan,
            Confidence::medium, Source::localHeuristic, {{"E120", "additive_non_vegan_warning"}},
            {{"E471", "additive_source_uncertain_warning"}}},
        {"other-language additive ignored", "", std::nullopt, list({"fr:e120"}), {}, {}, Status::vegan,
            Confidence::medium, Source::localHeuristic, nothingFound, {}},
        {"rennet cheese in ingredients", "Parmigiano Reggiano DOP", std::nullopt, {}, {}, {}, Status::nonVegan,
            Confidence::medium, Source::localHeuristic, {{"parmigiano reggiano", "animal_rennet_warning"}}, {}},
        {"rennet cheese in categories", "", "Cheeses, Pecorino Romano", {}, {}, {}, Status::nonVegan,
            Confidence::medium, Source::localHeuristic, {{"pecorino romano", "animal_rennet_warning"}}, {}},
        {"plain vegan food", "water, sugar, salt", "Snacks", list({"en:e330"}), list({"en:organic"}), {}, Status::vegan,
            Confidence::medium, Source::localHeuristic, nothingFound, {}},
    };

    const AdditiveChecker checker;
    for (const EvaluationCase &c : cases) {
        std::optional<QString> categories;
        if (c.categories)
            categories = QString::fromUtf8(*c.categories);
        const VeganVerdict verdict
            = checker.evaluate(QString::fromUtf8(c.ingredients), categories, c.additives, c.labels, c.analysisTags);
        EXPECT_EQ(verdict.status, c.status) << c.name;
        EXPECT_EQ(verdict.confidence, c.confidence) << c.name;
        EXPECT_EQ(verdict.sources, QSet<Source> {c.source}) << c.name;
        EXPECT_EQ(verdict.reasons, c.reasons) << c.name;
        EXPECT_EQ(verdict.warnings, c.warnings) << c.name;
    }
}

TEST(AdditiveCheckerEvaluate, AbsentAndEmptyCategoriesGiveTheSameVerdict)
{
    const AdditiveChecker checker;
    for (const char *ingredients : {"", "milk", "water"}) {
        const QString text = QString::fromUtf8(ingredients);
        EXPECT_EQ(checker.evaluate(text, std::nullopt, {}, {}, {}), checker.evaluate(text, QString(), {}, {}, {}))
            << ingredients;
    }
}

TEST(AdditiveCheckerEvaluate, ReadsAStoredProductsFields)
{
    const AdditiveChecker checker;
    ProductFacts product;
    EXPECT_EQ(checker.evaluate(product).status, Status::unknown);

    product.ingredients = QStringLiteral("sugar");
    product.categories = QStringLiteral("Cheeses, Gorgonzola");
    product.additives_tags = list({"en:e322"});
    product.labels = list({"en:organic"});
    product.ingredients_analysis_tags = list({"en:palm-oil-free"});
    const VeganVerdict verdict = checker.evaluate(product);
    EXPECT_EQ(verdict,
        checker.evaluate("sugar", QStringLiteral("Cheeses, Gorgonzola"), list({"en:e322"}), list({"en:organic"}),
            list({"en:palm-oil-free"})));
    EXPECT_EQ(verdict.reasons.keys(), list({"gorgonzola"}));
    EXPECT_EQ(verdict.warnings.keys(), list({"E322"}));
}

} // namespace
} // namespace ostrel
