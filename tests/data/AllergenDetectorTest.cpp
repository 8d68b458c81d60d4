#include "data/AllergenDetector.h"

#include "platform/Localisation.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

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

using Result = QMap<QString, QString>;

class AllergenDetection : public ::testing::Test
{
protected:
    Localisation m_language {QStringLiteral("en")};
};

// Every group the selection screen offers has a keyword list: a watched group without one would never warn.
TEST_F(AllergenDetection, KnowsEveryOfferedGroupWithItsKeywordList)
{
    const auto &groups = AllergenDetector::groups();
    ASSERT_EQ(groups.size(), 16u);
    EXPECT_EQ(groups.front().key, QStringLiteral("celery"));
    EXPECT_EQ(groups.back().key, QStringLiteral("crustaceans"));
    // Each group's name in a language must be unique: it is what the
    // selection stores.
    QSet<QString> names;
    for (const AllergenGroup &group : groups) {
        EXPECT_TRUE(group.wordPattern.isValid()) << group.key.toStdString();
        EXPECT_FALSE(group.keywords.isEmpty()) << group.key.toStdString();
        names.insert(AllergenDetector::displayName(group));
    }
    EXPECT_EQ(names.size(), 16);
}

TEST_F(AllergenDetection, SearchesTheFieldsInOrderAndReportsWhereTheGroupWasFound)
{
    struct Row
    {
        const char *name;
        QStringList selection;
        ProductFacts product;
        Result expected;
    };
    const Row rows[] = {
        {"no_selection", {}, facts(QStringLiteral("egg")), {}},
        {"unknown_value_skipped", {QStringLiteral("pineapple"), QStringLiteral("Pineapple")},
            facts(QStringLiteral("pineapple")), {}},
        {"whole_word_in_ingredients", {QStringLiteral("Eggs")}, facts(QStringLiteral("Sugar, EGG yolk, salt")),
            {{QStringLiteral("Eggs"), QStringLiteral("Found in ingredients: Eggs")}}},
        {"eggplant_is_not_egg_in_ingredients", {QStringLiteral("Eggs")}, facts(QStringLiteral("eggplant")), {}},
        {"eggplant_contains_egg_in_allergens", {QStringLiteral("Eggs")},
            facts(QStringLiteral("eggplant"), QStringLiteral("eggplant")),
            {{QStringLiteral("Eggs"), QStringLiteral("Listed in allergens: egg")}}},
        {"ingredients_win_over_the_other_fields", {QStringLiteral("Dairy products")},
            facts(QStringLiteral("whole milk"), QStringLiteral("cheese"), QStringLiteral("Milk bar"),
                QStringLiteral("Cheeses")),
            {{QStringLiteral("Dairy products"), QStringLiteral("Found in ingredients: Dairy products")}}},
        {"product_name_whole_word", {QStringLiteral("Peanuts")},
            facts(std::nullopt, std::nullopt, QStringLiteral("Salted PEANUTS")),
            {{QStringLiteral("Peanuts"), QStringLiteral("Found in product name: Peanuts")}}},
        {"categories_keep_the_keyword_as_listed", {QStringLiteral("Celery")},
            facts(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Gemüse, Knollensellerie-Mix")),
            {{QStringLiteral("Celery"), QStringLiteral("Found in categories: Sellerie")}}},
        {"accented_letters_are_word_letters", {QStringLiteral("Dairy products")},
            facts(QStringLiteral("saveur fromagée")), {}},
        {"arabic_whole_word", {QStringLiteral("Dairy products")}, facts(QStringLiteral("ماء، حليب، سكر")),
            {{QStringLiteral("Dairy products"), QStringLiteral("Found in ingredients: Dairy products")}}},
        {"arabic_inside_a_longer_word", {QStringLiteral("Dairy products")}, facts(QStringLiteral("بحليب")), {}},
        {"several_groups", {QStringLiteral("Gluten"), QStringLiteral("Sulphites"), QStringLiteral("Tree nuts")},
            facts(QStringLiteral("wheat flour, sugar"), QStringLiteral("contains SULPHITES")),
            {{QStringLiteral("Gluten"), QStringLiteral("Found in ingredients: Gluten")},
                {QStringLiteral("Sulphites"), QStringLiteral("Listed in allergens: sulphite")}}},
        {"no_fields", {QStringLiteral("Eggs"), QStringLiteral("Celery")}, ProductFacts {}, {}},
        // A keyword cut short in the list would miss the word in the
        // ingredients and name the stub in the allergens.
        {"tofu_in_ingredients", {QStringLiteral("Soybeans")}, facts(QStringLiteral("water, silken tofu, salt")),
            {{QStringLiteral("Soybeans"), QStringLiteral("Found in ingredients: Soybeans")}}},
        {"tofu_named_in_allergens", {QStringLiteral("Soybeans")}, facts(std::nullopt, QStringLiteral("TOFU")),
            {{QStringLiteral("Soybeans"), QStringLiteral("Listed in allergens: tofu")}}},
        // Plant milks and cocoa butter are read as the verdict reads them (corpus 0076840580743): no dairy,
        // in the ingredients, the name or the categories; the almonds stay a tree nut.
        {"plant_milk_is_no_dairy", {QStringLiteral("Dairy products"), QStringLiteral("Tree nuts")},
            facts(QStringLiteral("Almond milk (water, almonds), cocoa butter, sugar"), std::nullopt,
                QStringLiteral("Oat Milk"), QStringLiteral("Plant-based foods, Plant milks, Plant-based milk alternatives")),
            {{QStringLiteral("Tree nuts"), QStringLiteral("Found in ingredients: Tree nuts")}}},
        {"milk_beside_a_plant_milk_is_dairy", {QStringLiteral("Dairy products")},
            facts(QStringLiteral("coconut milk, whole milk powder")),
            {{QStringLiteral("Dairy products"), QStringLiteral("Found in ingredients: Dairy products")}}},
        {"plant_milk_compound_in_categories", {QStringLiteral("Dairy products")},
            facts(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Pflanzendrinks, Hafermilch")), {}},
        // A short keyword inside an unrelated category word names nothing: Dutch "room" (cream) in Mushrooms,
        // German "Ei" in Proteins and Reis, "nut" in Coconuts, Dutch "wei" (whey) in Weine, "soy" in Soylent.
        {"short_keywords_inside_category_words",
            {QStringLiteral("Dairy products"), QStringLiteral("Eggs"), QStringLiteral("Tree nuts"),
                QStringLiteral("Soybeans")},
            facts(std::nullopt, std::nullopt, std::nullopt,
                QStringLiteral("Mushrooms, Protein bars, Reisgerichte, Coconuts, Weine, Soylent")),
            {}},
        // Words that start with one, a short keyword on its own, and a long one inside a compound still do.
        {"category_words_that_name_the_keyword",
            {QStringLiteral("Dairy products"), QStringLiteral("Eggs"), QStringLiteral("Tree nuts"),
                QStringLiteral("Soybeans")},
            facts(std::nullopt, std::nullopt, std::nullopt,
                QStringLiteral("Roomijs, Vollmilchschokoladen, Eier, Mixed nuts, Soy sauces")),
            {{QStringLiteral("Dairy products"), QStringLiteral("Found in categories: room")},
                {QStringLiteral("Eggs"), QStringLiteral("Found in categories: Eier")},
                {QStringLiteral("Tree nuts"), QStringLiteral("Found in categories: nuts")},
                {QStringLiteral("Soybeans"), QStringLiteral("Found in categories: soy")}}},
        // Arabic glues prepositions and the article to the noun: its category keywords are found inside words.
        {"arabic_keyword_glued_in_categories", {QStringLiteral("Dairy products")},
            facts(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("حلويات بحليب")),
            {{QStringLiteral("Dairy products"), QStringLiteral("Found in categories: حليب")}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AllergenDetector::detect(row.selection, row.product), row.expected);
    }
}

// Ingredient texts of real products (from the shared corpus, by barcode) mark their allergens with
// underscores. Each group here is named only inside such markup, so a boundary test that took "_" for part of
// a word would find none of them.
TEST_F(AllergenDetection, FindsAllergensMarkedWithUnderscoresInRealTexts)
{
    const QStringList watched {QStringLiteral("Gluten"), QStringLiteral("Eggs"), QStringLiteral("Soybeans"),
        QStringLiteral("Peanuts"), QStringLiteral("Tree nuts"), QStringLiteral("Sulphites"),
        QStringLiteral("Dairy products")};
    const auto inIngredients = [](const char *group) {
        const QString name = QString::fromUtf8(group);
        return std::pair {name, QStringLiteral("Found in ingredients: ") + name};
    };
    struct Row
    {
        const char *code;
        const char *ingredients;
        Result expected;
    };
    const Row rows[] = {
        {"3564700009659",
            "Farine de _blé_ 97%, sucre, huile de tournesol, levure, sel, agent de traitement de la farine : acide "
            "ascorbique.",
            {inIngredients("Gluten")}},
        {"00819213",
            "Huile, eau, _œufs_ (7 %), vinaigre, sucre, sel, conservateur : E202, jus de citron concentré, extrait de "
            "_moutarde_.",
            {inIngredients("Eggs")}},
        {"0073490125010", "Unbleached _Wheat_ Flour, Water", {inIngredients("Gluten")}},
        {"4021851101124", "Trinkwasser, _Sojabohnen_ (8%).", {inIngredients("Soybeans")}},
        {"3564700471456", "_Lait_ d'origine France.", {inIngredients("Dairy products")}},
        {"3587590054363", "Vin blanc Sainte Croix du Mont AOC. Contient des _sulfites_.", {inIngredients("Sulphites")}},
        // A phrase inside the markup, and several marked words in a row.
        {"3564700252468",
            "_Cacahuètes_ 39%, _noix de cajou_ 34%, _amandes_ 14%, _noisettes_ avec peau 9,6%, huile de tournesol, "
            "sel 0,4%.",
            {inIngredients("Peanuts"), inIngredients("Tree nuts")}},
        // Markup with a blank inside it ("_soja _") and a group named only in the markup.
        {"3229820762050",
            "Eau, fèves de _soja_ dégraissées 13%, sel marin, alcool, fèves de _soja _ 0.1 %, contient _blé_, _orge_.",
            {inIngredients("Soybeans"), inIngredients("Gluten")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(AllergenDetector::detect(watched, facts(QString::fromUtf8(row.ingredients))), row.expected);
    }
}

// Only letters, marks and digits bind a keyword to its neighbours: any other character ends the word.
TEST_F(AllergenDetection, OnlyLettersMarksAndDigitsJoinAKeywordToItsNeighbours)
{
    const QStringList eggs {QStringLiteral("Eggs")};
    const Result found {{QStringLiteral("Eggs"), QStringLiteral("Found in ingredients: Eggs")}};
    struct Row
    {
        const char *text;
        bool found;
    };
    const Row rows[] = {
        {"*egg*", true},
        {"(egg)", true},
        {"egg-white powder", true},
        {"egg\u00b9", true}, // a footnote mark is not a digit of the word
        {"egg2", false},
        {"2egg", false},
        {"eggs\u0301", false}, // a combining accent belongs to the word it follows
        {"\u00e9egg", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(AllergenDetector::detect(eggs, facts(QString::fromUtf8(row.text))), row.found ? found : Result {});
    }
}

// Molluscs, mustard and crustaceans in ingredient texts of real products (from the shared corpus, by barcode),
// in the languages their labels are written in, and texts that must not raise them.
TEST_F(AllergenDetection, FindsMolluscsMustardAndCrustaceansInRealTexts)
{
    const QStringList watched {QStringLiteral("mollusks"), QStringLiteral("mustard"), QStringLiteral("crustaceans")};
    const auto inIngredients = [](const char *group) {
        const QString name = QString::fromUtf8(group);
        return std::pair {name, QStringLiteral("Found in ingredients: ") + name};
    };
    struct Row
    {
        const char *code;
        const char *ingredients;
        Result expected;
    };
    const Row rows[] = {
        {"0041253003417", "Smoked mussels, soya oil, salt.", {inIngredients("Molluscs")}},
        {"0076606349003", "Ingredients: smoked oysters, sunflower oil, salt.", {inIngredients("Molluscs")}},
        {"3282740370378",
            "Eau, noix de Saint-Jacques 20 % (_mollusque_), champignons 15,5 %, crème liquide 10,5 % (_lait_)",
            {inIngredients("Molluscs")}},
        {"3564700009239", "Anneaux d'_encornets_ précuits 40 % (anneaux d'_encornets_, eau, sel, stabilisant : E452)",
            {inIngredients("Molluscs")}},
        {"8410721097791", "Mejillones, aceite vegetal, vinagre, especias y sal", {inIngredients("Molluscs")}},
        {"3256221209457", "Eau, graines de MOUTARDE, vinaigre d'alcool, sel, antioxydant : DISULFITE de potassium",
            {inIngredients("Mustard")}},
        {"4019736006480", "Wasser, Senfkörner, Branntweinessig, Steinsalz, Kurkuma", {inIngredients("Mustard")}},
        {"8711521946235", "biologisch lijnzaad. Kan sporen van gluten, mosterd, noten, soja en sesam bevatten.",
            {inIngredients("Mustard")}},
        {"8431876171303", "Agua, vinagre de alcohol, semillas de mostaza, sal, azúcar", {inIngredients("Mustard")}},
        {"0073575800054", "Distilled vinegar, water, #1 grade mustard seed, chipotle puree and sugar.",
            {inIngredients("Mustard")}},
        {"8710319511969", "Garnelen* mit Schwanzsegment (Krebstiere), Speisesalz, Säuerungsmittel: Milchsäure",
            {inIngredients("Crustaceans")}},
        {"3564700415139", "Sauce _crevette_ 64 % : eau, _crème_ fraiche, concentré de tomates",
            {inIngredients("Crustaceans")}},
        {"8414192309384", "Harina de avena integral. Puede contener trazas de crustaceos, huevos, pescado",
            {inIngredients("Crustaceans")}},
        // Molluscs and mustard named only inside the markup of a longer text; a paella with both kinds of seafood.
        {"3228632180090",
            "_Moules_ (32,9%), huile de colza, jus de moules (_mollusques_ et _sulfites_), carottes, lait de coco, vin "
            "blanc (_sulfites_), curry (1,3%) (épices, contient des graines de _moutarde_), plantes aromatiques",
            {inIngredients("Molluscs"), inIngredients("Mustard")}},
        {"8436530789191",
            "petits pois, tomate, poivron rouge, oignon, _moules_ cuites (min. 3 %), _crevettes_ épluchées crues "
            "(min. 2 %) (_crevettes_, eau et sel), _calamars_ (min. 1 %)",
            {inIngredients("Molluscs"), inIngredients("Crustaceans")}},
        // Shell-shaped pasta is no shellfish, and a word merely starting like a keyword is no keyword.
        {"8076809573283", "Semoule de blé dur, eau. peut contenir des traces de soja.", {}},
        {"near_misses", "coquillettes, crabapple jelly, moulded chocolate, mustardy glaze", {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(AllergenDetector::detect(watched, facts(QString::fromUtf8(row.ingredients))), row.expected);
    }

    // The database's allergen tags and the product's name and categories reach the three groups as well.
    const ProductFacts tagged = facts(QStringLiteral("water, salt"), QStringLiteral("en:molluscs,en:mustard"),
        QStringLiteral("Shrimp cocktail"), QStringLiteral("Sauces, Moutardes"));
    EXPECT_EQ(AllergenDetector::detect(watched, tagged),
        (Result {{QStringLiteral("Molluscs"), QStringLiteral("Listed in allergens: mollusc")},
            {QStringLiteral("Mustard"), QStringLiteral("Listed in allergens: mustard")},
            {QStringLiteral("Crustaceans"), QStringLiteral("Found in product name: Crustaceans")}}));
    const ProductFacts categorised
        = facts(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Meeresfrüchte, Krebstiere, Senfsaucen"));
    EXPECT_EQ(AllergenDetector::detect(watched, categorised),
        (Result {{QStringLiteral("Mustard"), QStringLiteral("Found in categories: Senf")},
            {QStringLiteral("Crustaceans"), QStringLiteral("Found in categories: Krebstier")}}));
}

// A selection made in one language keeps working in another, whether it was
// stored as display names (older form) or as keys.
TEST_F(AllergenDetection, ChoicesSurviveALanguageSwitch)
{
    const ProductFacts product = facts(QStringLiteral("farine, œufs, sel, moutarde"), QStringLiteral("lait"));
    const Result english {{QStringLiteral("Eggs"), QStringLiteral("Found in ingredients: Eggs")},
        {QStringLiteral("Dairy products"), QStringLiteral("Listed in allergens: lait")},
        {QStringLiteral("Mustard"), QStringLiteral("Found in ingredients: Mustard")}};
    const Result french {{QStringLiteral("Œufs"), QStringLiteral("Trouvé dans les ingrédients: Œufs")},
        {QStringLiteral("Produits laitiers"), QStringLiteral("Indiqué dans les allergènes: lait")},
        {QStringLiteral("Moutarde"), QStringLiteral("Trouvé dans les ingrédients: Moutarde")}};

    struct Row
    {
        const char *name;
        QStringList stored;
    };
    const Row rows[] = {
        {"english_names", {QStringLiteral("Eggs"), QStringLiteral("Dairy products"), QStringLiteral("Mustard")}},
        {"french_names", {QStringLiteral("Œufs"), QStringLiteral("Produits laitiers"), QStringLiteral("Moutarde")}},
        {"keys", {QStringLiteral("chicken_egg"), QStringLiteral("dairy_products"), QStringLiteral("mustard")}},
        {"mixed", {QStringLiteral("Œufs"), QStringLiteral("dairy_products"), QStringLiteral("Mustard")}},
        {"same_group_twice",
            {QStringLiteral("Œufs"), QStringLiteral("chicken_egg"), QStringLiteral("Dairy products"),
                QStringLiteral("mustard"), QStringLiteral("Moutarde")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_language.setLanguage(QStringLiteral("en"));
        EXPECT_EQ(AllergenDetector::detect(row.stored, product), english);
        m_language.setLanguage(QStringLiteral("fr"));
        EXPECT_EQ(AllergenDetector::detect(row.stored, product), french);
    }
}

} // namespace
} // namespace ostrel
