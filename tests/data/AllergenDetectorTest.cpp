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

TEST_F(AllergenDetection, KnowsThirteenGroupsWithTheirKeywordLists)
{
    const auto &groups = AllergenDetector::groups();
    ASSERT_EQ(groups.size(), 13u);
    EXPECT_EQ(groups.front().key, QStringLiteral("celery"));
    EXPECT_EQ(groups.back().key, QStringLiteral("tree_nuts"));
    // Each group's name in a language must be unique: it is what the
    // selection stores.
    QSet<QString> names;
    for (const AllergenGroup &group : groups) {
        EXPECT_TRUE(group.wordPattern.isValid()) << group.key.toStdString();
        names.insert(AllergenDetector::displayName(group));
    }
    EXPECT_EQ(names.size(), 13);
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
        {"unknown_group_skipped", {QStringLiteral("mustard"), QStringLiteral("Mustard")},
            facts(QStringLiteral("mustard")), {}},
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
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AllergenDetector::detect(row.selection, row.product), row.expected);
    }
}

// A selection made in one language keeps working in another, whether it was
// stored as display names (older form) or as keys.
TEST_F(AllergenDetection, ChoicesSurviveALanguageSwitch)
{
    const ProductFacts product = facts(QStringLiteral("farine, œufs, sel"), QStringLiteral("lait"));
    const Result english {{QStringLiteral("Eggs"), QStringLiteral("Found in ingredients: Eggs")},
        {QStringLiteral("Dairy products"), QStringLiteral("Listed in allergens: lait")}};
    const Result french {{QStringLiteral("Œufs"), QStringLiteral("Trouvé dans les ingrédients: Œufs")},
        {QStringLiteral("Produits laitiers"), QStringLiteral("Indiqué dans les allergènes: lait")}};

    struct Row
    {
        const char *name;
        QStringList stored;
    };
    const Row rows[] = {
        {"english_names", {QStringLiteral("Eggs"), QStringLiteral("Dairy products")}},
        {"french_names", {QStringLiteral("Œufs"), QStringLiteral("Produits laitiers")}},
        {"keys", {QStringLiteral("chicken_egg"), QStringLiteral("dairy_products")}},
        {"same_group_twice", {QStringLiteral("Œufs"), QStringLiteral("chicken_egg"), QStringLiteral("Dairy products")}},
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
