#include "info/AllergyController.h"

#include "FixtureProducts.h"

#include "data/AllergenDetector.h"
#include "data/SettingsKeys.h"
#include "data/StoreContext.h"
#include "info/AllergenCatalogue.h"
#include "info/AllergySelection.h"
#include "platform/ColourContrast.h"
#include "platform/Localisation.h"
#include "platform/ManualMainQueue.h"
#include "platform/Theme.h"
#include "product/ProductDetailController.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>

namespace ostrel {

// Readable failures.
void PrintTo(const AllergenFinding &finding, std::ostream *out)
{
    *out << finding.reasonKey.toStdString() << ": " << finding.keyword.toStdString();
}

namespace {

using namespace std::chrono_literals;

ProductFacts facts(std::optional<QString> ingredients, std::optional<QString> allergens = std::nullopt,
    std::optional<QString> name = std::nullopt, std::optional<QString> categories = std::nullopt)
{
    ProductFacts product;
    product.ingredients = std::move(ingredients);
    product.allergens = std::move(allergens);
    product.product_name = std::move(name);
    product.categories = std::move(categories);
    return product;
}

// Products from the shared ingredient corpus (barcode, name and ingredient text as recorded), each naming one of
// the groups that used to have no keyword list.
QList<fixtures::FixtureProduct> corpusProducts()
{
    const auto product = [](const char *name, const char *code, const char *productName, const char *ingredients) {
        ApiProduct api;
        api.code = QString::fromLatin1(code);
        api.product_name = QString::fromUtf8(productName);
        api.ingredients_text = QString::fromUtf8(ingredients);
        return fixtures::FixtureProduct {QString::fromLatin1(name), api};
    };
    return {
        product("mussels", "0041253003417", "Smoked Mussels", "Smoked mussels, soya oil, salt."),
        product("dijon", "3256221209457", "Moutarde de Dijon",
            "Eau, graines de MOUTARDE, vinaigre d'alcool, sel, antioxydant : DISULFITE de potassium, acidifiant : "
            "acide citrique."),
        product("prawns", "8710319511969", "Heiploeg - Party-crevetten",
            "Garnelen* mit Schwanzsegment (Krebstiere), Speisesalz, Säuerungsmittel: Milchsäure, Essigsäure. *Aus "
            "einer ASC-zertifizierten verantwortungsvollen Zucht."),
    };
}

// The cards follow the detector's groups one to one: a card without a keyword list would never warn, and a
// group without a card could never be chosen.
TEST(AllergenCatalogue, OffersEveryDetectedGroupWithATitle)
{
    Localisation english {QStringLiteral("en")};
    const auto &cards = AllergenCatalogue::groups();
    const auto &detected = AllergenDetector::groups();
    ASSERT_EQ(cards.size(), detected.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(cards[i].key.toStdString());
        EXPECT_EQ(cards[i].key, detected[i].key);
        EXPECT_FALSE(cards[i].emoji.isEmpty());
        EXPECT_FALSE(cards[i].keywords.isEmpty());
        EXPECT_NE(qtTrId(cards[i].key.toLatin1().constData()), cards[i].key) << "no English title";
    }
}

TEST(AllergenCatalogue, FindsTheFirstFieldAndKeywordContained)
{
    struct Row
    {
        const char *name;
        const char *key;
        ProductFacts product;
        std::optional<AllergenFinding> expected;
    };
    const auto found = [](const char *reason, const char *keyword) {
        return AllergenFinding {QString::fromLatin1(reason), QString::fromUtf8(keyword)};
    };
    const Row rows[] = {
        // "egg" and "eggs" come first in the list, but only "lecithin" is in the text.
        {"lecithin_for_eggs", "chicken_egg", facts(QStringLiteral("soya lecithin")),
            found("found_ingredients", "lecithin")},
        {"soy_inside_soya", "soybean", facts(QStringLiteral("soya lecithin")), found("found_ingredients", "soy")},
        {"allergens_before_the_name", "peanut",
            facts(QStringLiteral("salt"), QStringLiteral("PEANUT"), QStringLiteral("Peanut bar")),
            found("listed_allergens", "peanut")},
        {"categories_before_the_name", "dairy_products",
            facts(std::nullopt, std::nullopt, QStringLiteral("Milk bar"), QStringLiteral("Dairy desserts, Butters")),
            found("found_categories", "dairy")},
        {"earlier_keyword_wins", "tree_nuts", facts(QStringLiteral("walnut, almond")),
            found("found_ingredients", "almond")},
        {"mustard", "mustard", facts(QStringLiteral("Eau, graines de MOUTARDE")),
            found("found_ingredients", "moutarde")},
        {"nothing_found", "celery", facts(QStringLiteral("water, salt"), QString(), QString(), QString()),
            std::nullopt},
        {"no_fields", "chicken_egg", ProductFacts {}, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const AllergenCardGroup *group = AllergenCatalogue::group(QString::fromLatin1(row.key));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(AllergenCatalogue::find(row.product, group->keywords), row.expected);
    }
}

// Stored values are read as keys or as titles of any bundled language, and always written back as keys.
TEST(AllergySelection, ReadsKeysAndTitlesOfAnyLanguageAndWritesKeys)
{
    Localisation language {QStringLiteral("en")};
    struct Row
    {
        const char *name;
        QStringList stored;
        QStringList keys;
        QStringList unrecognised;
    };
    const Row rows[] = {
        {"nothing", {}, {}, {}},
        {"old_english_titles", {QStringLiteral("Eggs"), QStringLiteral("Tree nuts")},
            {QStringLiteral("chicken_egg"), QStringLiteral("tree_nuts")}, {}},
        {"old_french_titles", {QStringLiteral("Moutarde"), QStringLiteral("Œufs")},
            {QStringLiteral("chicken_egg"), QStringLiteral("mustard")}, {}},
        {"keys", {QStringLiteral("crustaceans"), QStringLiteral("mollusks")},
            {QStringLiteral("mollusks"), QStringLiteral("crustaceans")}, {}},
        {"mixed_and_repeated",
            {QStringLiteral("Mustard"), QStringLiteral("mustard"), QStringLiteral("Crustacés"),
                QStringLiteral("gluten")},
            {QStringLiteral("gluten"), QStringLiteral("mustard"), QStringLiteral("crustaceans")}, {}},
        // Kept so that a value this version does not know survives the next write; never shown nor detected.
        {"unknown_values_kept",
            {QStringLiteral("pineapple"), QStringLiteral("Celery"), QString(), QStringLiteral("pineapple")},
            {QStringLiteral("celery")}, {QStringLiteral("pineapple")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const AllergySelection selection = AllergySelection::fromStored(row.stored);
        EXPECT_EQ(selection.keys(), row.keys);
        EXPECT_EQ(selection.unrecognised(), row.unrecognised);
        EXPECT_EQ(selection.toStored(), row.keys + row.unrecognised);
        // What is written reads back as the same choice, in either language.
        EXPECT_EQ(AllergySelection::fromStored(selection.toStored()), selection);
        language.setLanguage(QStringLiteral("fr"));
        EXPECT_EQ(AllergySelection::fromStored(row.stored), selection);
        language.setLanguage(QStringLiteral("en"));
    }
}

// The screen over a store of the hand-made and corpus products, with a hand-driven main queue.
class AllergyControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_store
            = std::make_unique<fixtures::FixtureStore>(m_dir.path(), fixtures::handmadeProducts() + corpusProducts());
        m_controller.setProductViewModel(&model());
        m_controller.setSettings(&settings());
    }

    SettingsStore &settings() const { return m_store->settings(); }
    ProductViewModel &model() const { return m_store->productViewModel(); }
    Product *product(const char *name) const { return m_store->product(QString::fromLatin1(name)); }
    QStringList stored() const { return settings().stringListValue(selectedAllergiesKey); }

    // Rows of the cards model by key: { selected, detected, reasonKey, keyword }.
    QVariantMap card(const QString &key) const
    {
        const AllergenCardModel *cards = m_controller.cards();
        for (int row = 0; row < cards->rowCount(); ++row) {
            const QModelIndex index = cards->index(row);
            if (cards->data(index, AllergenCardModel::KeyRole).toString() != key)
                continue;
            return {{QStringLiteral("selected"), cards->data(index, AllergenCardModel::SelectedRole)},
                {QStringLiteral("detected"), cards->data(index, AllergenCardModel::DetectedRole)},
                {QStringLiteral("reasonKey"), cards->data(index, AllergenCardModel::ReasonKeyRole)},
                {QStringLiteral("keyword"), cards->data(index, AllergenCardModel::KeywordRole)}};
        }
        ADD_FAILURE() << "no card " << key.toStdString();
        return {};
    }

    Localisation m_language {QStringLiteral("en")};
    ManualMainQueue m_queue;
    QTemporaryDir m_dir;
    std::unique_ptr<fixtures::FixtureStore> m_store;
    AllergyController m_controller;
};

TEST_F(AllergyControllerTest, AppearShowsTheStoredChoiceAndStartsTheCardsLater)
{
    settings().setStringList(selectedAllergiesKey, {QStringLiteral("Eggs"), QStringLiteral("gluten")});
    model().setDetectedAllergies({{QStringLiteral("Celery"), QStringLiteral("left over")}});
    m_controller.setProduct(product("non_vegan"));

    m_controller.appear();
    EXPECT_TRUE(m_controller.animateHeader());
    EXPECT_EQ(m_controller.selectedKeys(), (QStringList {QStringLiteral("chicken_egg"), QStringLiteral("gluten")}));
    EXPECT_EQ(card(QStringLiteral("gluten")).value(QStringLiteral("keyword")), QStringLiteral("wheat"));
    EXPECT_TRUE(card(QStringLiteral("chicken_egg")).value(QStringLiteral("detected")).toBool());
    EXPECT_FALSE(card(QStringLiteral("celery")).value(QStringLiteral("selected")).toBool());
    // The view model gets the screen's findings at once, replacing what it held.
    EXPECT_EQ(model().detectedAllergies(),
        (QMap<QString, QString> {{QStringLiteral("Eggs"), QStringLiteral("Found in ingredients: egg")},
            {QStringLiteral("Gluten"), QStringLiteral("Found in ingredients: wheat")}}));
    // Appearing stores nothing: old titles stay until the user changes the choice.
    EXPECT_EQ(stored(), (QStringList {QStringLiteral("Eggs"), QStringLiteral("gluten")}));

    m_queue.advanceBy(299ms);
    EXPECT_FALSE(m_controller.showingRows());
    m_queue.advanceBy(1ms);
    EXPECT_TRUE(m_controller.showingRows());
}

// The header's title and subtitle are white on its gradient; the subtitle is not large text, so every point of
// the gradient, as Qt Quick draws it, must give white body text's contrast, and the header stays green.
TEST_F(AllergyControllerTest, TheHeadersWhiteTextIsReadableAcrossItsGradient)
{
    const QColor start = m_controller.property("headerStartColor").value<QColor>();
    const QColor end = m_controller.property("headerEndColor").value<QColor>();
    for (int step = 0; step <= 20; ++step) {
        const double fraction = step / 20.0;
        SCOPED_TRACE(fraction);
        const QColor background = mixInSrgb(start, end, fraction);
        EXPECT_GE(contrastRatio(Qt::white, background), 4.5);
        EXPECT_GT(background.green(), std::max(background.red(), background.blue()));
    }
}

// A card's finding is footnote-sized red text on the card: body text's contrast, and still red.
TEST_F(AllergyControllerTest, TheFindingIsReadableRedOnTheCard)
{
    const QColor card = m_controller.property("cardColor").value<QColor>();
    const QColor finding = m_controller.property("findingColor").value<QColor>();
    EXPECT_LT(contrastRatio(Theme::red(), card), 4.5) << "the platform's red itself falls short";
    EXPECT_GE(contrastRatio(finding, card), 4.5);
    EXPECT_LT(contrastRatio(finding, card), 5.0) << "no deeper than the text needs";
    EXPECT_NEAR(finding.hueF(), Theme::red().hueF(), 0.03);
}

TEST_F(AllergyControllerTest, ATapStoresTheWholeChoiceAtOnceAndDetectsAgain)
{
    settings().setStringList(selectedAllergiesKey, {QStringLiteral("Eggs"), QStringLiteral("pineapple")});
    m_controller.setProduct(product("non_vegan"));
    m_controller.appear();
    m_queue.runPending();

    m_controller.toggle(QStringLiteral("gluten"));
    // Written before any event-loop turn, old title turned into its key, the unknown value kept.
    EXPECT_EQ(
        stored(), (QStringList {QStringLiteral("chicken_egg"), QStringLiteral("gluten"), QStringLiteral("pineapple")}));
    EXPECT_EQ(card(QStringLiteral("gluten")).value(QStringLiteral("reasonKey")), QStringLiteral("found_ingredients"));
    // The view model's own detection replaces the screen's findings in a later turn.
    m_queue.runPending();
    EXPECT_EQ(model().detectedAllergies(),
        (QMap<QString, QString> {{QStringLiteral("Eggs"), QStringLiteral("Found in ingredients: Eggs")},
            {QStringLiteral("Gluten"), QStringLiteral("Found in ingredients: Gluten")}}));

    m_controller.toggle(QStringLiteral("gluten"));
    EXPECT_EQ(stored(), (QStringList {QStringLiteral("chicken_egg"), QStringLiteral("pineapple")}));
    EXPECT_EQ(card(QStringLiteral("gluten")),
        (QVariantMap {{QStringLiteral("selected"), false}, {QStringLiteral("detected"), false},
            {QStringLiteral("reasonKey"), QString()}, {QStringLiteral("keyword"), QString()}}));
    m_queue.runPending();
    EXPECT_EQ(model().detectedAllergies().keys(), QStringList {QStringLiteral("Eggs")});

    // A key the screen does not offer changes nothing.
    m_controller.toggle(QStringLiteral("pineapple"));
    EXPECT_EQ(stored(), (QStringList {QStringLiteral("chicken_egg"), QStringLiteral("pineapple")}));
}

// As the settings screen opens it: a new, empty product. Choices are stored, nothing is ever found.
TEST_F(AllergyControllerTest, AnEmptyProductOnlyStoresTheChoice)
{
    Product *empty = model().viewContext()->createProduct();
    m_controller.setProduct(empty);
    m_controller.appear();
    for (const AllergenCardGroup &group : AllergenCatalogue::groups())
        m_controller.toggle(group.key);
    m_queue.runPending();
    EXPECT_EQ(stored().size(), static_cast<qsizetype>(AllergenCatalogue::groups().size()));
    EXPECT_TRUE(m_controller.findings().isEmpty());
    EXPECT_TRUE(model().detectedAllergies().isEmpty());
}

// The groups that used to have no keyword list, chosen on the screen, show on the detail screen's allergy block
// of real products.
TEST_F(AllergyControllerTest, NewlyWatchedGroupsShowOnTheDetailScreen)
{
    m_controller.appear();
    for (const char *key : {"mollusks", "mustard", "crustaceans"})
        m_controller.toggle(QString::fromLatin1(key));
    m_queue.runPending();

    ProductDetailController detail;
    detail.setProductViewModel(&model());
    detail.setSettings(&settings());
    struct Row
    {
        const char *product;
        const char *row;
    };
    const Row rows[] = {
        {"mussels", "Molluscs: Found in ingredients: Molluscs"},
        {"dijon", "Mustard: Found in ingredients: Mustard"},
        {"prawns", "Crustaceans: Found in ingredients: Crustaceans"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.product);
        detail.setProduct(product(row.product));
        detail.appear();
        m_queue.runPending();
        const QVariantList shown = detail.allergyRows();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first().toMap().value(QStringLiteral("text")).toString(), QString::fromUtf8(row.row));
    }
}

// A choice made in English is still watched after a language switch, shows in the new language, and the next tap
// in that language still writes keys.
TEST_F(AllergyControllerTest, AChoiceSurvivesALanguageSwitch)
{
    m_controller.setProduct(product("dijon"));
    m_controller.appear();
    m_controller.toggle(QStringLiteral("mustard"));
    m_queue.runPending();

    m_language.setLanguage(QStringLiteral("fr"));
    ProductDetailController detail;
    detail.setProductViewModel(&model());
    detail.setSettings(&settings());
    detail.setProduct(product("dijon"));
    detail.appear();
    m_queue.runPending();
    ASSERT_EQ(detail.allergyRows().size(), 1);
    EXPECT_EQ(detail.allergyRows().first().toMap().value(QStringLiteral("text")).toString(),
        QStringLiteral("Moutarde: Trouvé dans les ingrédients: Moutarde"));

    // An older French title next to the key: one choice, written back as keys.
    settings().setStringList(selectedAllergiesKey, {QStringLiteral("mustard"), QStringLiteral("Œufs")});
    AllergyController reopened;
    reopened.setProductViewModel(&model());
    reopened.setSettings(&settings());
    reopened.setProduct(product("dijon"));
    reopened.appear();
    reopened.toggle(QStringLiteral("celery"));
    EXPECT_EQ(
        stored(), (QStringList {QStringLiteral("celery"), QStringLiteral("chicken_egg"), QStringLiteral("mustard")}));
    m_queue.runPending();
    EXPECT_EQ(model().detectedAllergies(),
        (QMap<QString, QString> {
            {QStringLiteral("Moutarde"), QStringLiteral("Trouvé dans les ingrédients: Moutarde")}}));
}

} // namespace
} // namespace ostrel
