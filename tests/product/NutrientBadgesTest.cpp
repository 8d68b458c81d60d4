#include "product/NutrientBadges.h"

#include "data/Nutriments.h"
#include "data/Product.h"
#include "data/StoreContext.h"

#include <QSqlDatabase>

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string_view>

namespace ostrel {
namespace {

// The badge keys present in a map, in key order, joined by blanks.
std::string present(const BadgeMap &map)
{
    QStringList keys;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (!it.value().isEmpty())
            keys.append(it.value());
    }
    return keys.join(u' ').toStdString();
}

TEST(NutrientBadgesTest, RulesAtTheirBounds)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char *name;
        NutrientAmounts amounts; // sugars, fat, alcohol, energy, proteins
        std::string positive; // in map-key order: alcohol, calories, fat, protein, sugar
        std::string negative;
    };
    const Case cases[] = {
        {"exactly on every bound", {7, 20, 0, 200, 80}, "no_alcohol", ""},
        {"just below", {6.9, 19.9, 0, 199.9, 79.9}, "no_alcohol low_calories low_fat contains_protein low_sugar", ""},
        {"just above", {7.1, 20.1, 0.1, 200.1, 80.1}, "",
            "contains_alcohol high_calories high_fat high_protein high_sugar"},
        {"no protein", {0, 0, 0, 0, 0}, "no_alcohol low_calories low_fat low_sugar", ""},
        {"a trace of protein", {0, 0, 0, 0, 0.1}, "no_alcohol low_calories low_fat contains_protein low_sugar", ""},
        {"any alcohol at all", {0, 0, 0.01, 0, 0}, "low_calories low_fat low_sugar", "contains_alcohol"},
        {"not a number fires nothing", {nan, nan, nan, nan, nan}, "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(present(NutrientBadges::positive(c.amounts)), c.positive) << c.name;
        EXPECT_EQ(present(NutrientBadges::negative(c.amounts)), c.negative) << c.name;
        EXPECT_EQ(NutrientBadges::positive(c.amounts).keys(), NutrientBadges::emptyMap().keys()) << c.name;
    }
}

TEST(NutrientBadgesTest, ProductWithoutNutrientRecordCountsAsZero)
{
    StoreContext context {QSqlDatabase()};
    Product *product = context.createProduct();
    ASSERT_EQ(product->nutriments(), nullptr);

    const NutrientAmounts amounts = NutrientAmounts::of(product);
    EXPECT_EQ(present(NutrientBadges::positive(amounts)), "no_alcohol low_calories low_fat low_sugar");
    EXPECT_EQ(present(NutrientBadges::negative(amounts)), "");

    Nutriments *nutriments = context.createNutriments();
    nutriments->setSugars(31);
    nutriments->setAlcohol(1.8);
    product->setNutriments(nutriments);
    EXPECT_EQ(present(NutrientBadges::negative(NutrientAmounts::of(product))), "contains_alcohol high_sugar");
}

// A product claims only what its data says. The store keeps 0 for an alcohol value the database left out, so
// a recipe with wine earns no "no alcohol" from it.
TEST(NutrientBadgesTest, AProductsOwnDataDecidesWhatIsClaimed)
{
    StoreContext context {QSqlDatabase()};
    struct Case
    {
        const char *name;
        bool record;
        double alcohol;
        std::optional<QString> ingredients;
        std::optional<QString> categories;
        std::string positive;
        std::string negative;
    };
    const Case cases[] = {
        {"no nutrient record", false, 0, QStringLiteral("water, sugar"), {}, "", ""},
        {"no record, wine", false, 0, QStringLiteral("tomatoes, red wine"), {}, "", ""},
        // What the store writes for an answer without values: nothing to claim from.
        {"a record of zeros", true, 0, QStringLiteral("water, sugar"), {}, "", ""},
        {"wine, no alcohol value", true, 0, QStringLiteral("cream, white wine 8%, shallots"), {},
            "low_calories low_fat low_sugar", ""},
        {"beer in the categories", true, 0, {}, QStringLiteral("Beverages, Beer, Lager"),
            "low_calories low_fat low_sugar", ""},
        {"wine stated", true, 11.5, QStringLiteral("grapes"), QStringLiteral("Wines"), "low_calories low_fat low_sugar",
            "contains_alcohol"},
        // "wine vinegar" is vinegar, and "ethanol" is no drink: the 0 stands.
        {"wine vinegar", true, 0, QStringLiteral("water, wine vinegar, salt"), {},
            "no_alcohol low_calories low_fat low_sugar", ""},
    };
    for (const Case &c : cases) {
        Product *product = context.createProduct();
        product->setIngredients(c.ingredients);
        product->setCategories(c.categories);
        if (c.record) {
            Nutriments *nutriments = context.createNutriments();
            nutriments->setAlcohol(c.alcohol);
            if (std::string_view(c.name) != "a record of zeros")
                nutriments->setSalt(1); // a value, though none the badges read
            product->setNutriments(nutriments);
        }
        EXPECT_EQ(present(NutrientBadges::positiveOf(product)), c.positive) << c.name;
        EXPECT_EQ(present(NutrientBadges::negativeOf(product)), c.negative) << c.name;
        EXPECT_EQ(NutrientAmounts::recorded(product).has_value(), c.positive != "" || c.negative != "") << c.name;
    }
    EXPECT_EQ(present(NutrientBadges::positiveOf(nullptr)), "");
}

TEST(NutrientBadgesTest, PresentRowsAndTheRoundTripThroughQml)
{
    const BadgeMap map = NutrientBadges::positive({0, 30, 0, 500, 0});
    const QVariantList rows = NutrientBadges::presentRows(map);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).toMap().value(QStringLiteral("key")).toString(), QStringLiteral("alcohol"));
    EXPECT_EQ(rows.at(0).toMap().value(QStringLiteral("textKey")).toString(), QStringLiteral("no_alcohol"));
    EXPECT_EQ(rows.at(1).toMap().value(QStringLiteral("key")).toString(), QStringLiteral("sugar"));
    EXPECT_EQ(NutrientBadges::fromVariantMap(NutrientBadges::toVariantMap(map)), map);
    EXPECT_TRUE(NutrientBadges::presentRows(NutrientBadges::emptyMap()).isEmpty());
}

} // namespace
} // namespace ostrel
