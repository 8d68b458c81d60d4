/*
 * These tests cover NutrientBadges, which turns per-100 g amounts into positive and negative badge
 * maps. Each map keeps a fixed set of keys (alcohol, calories, fat, protein, sugar), and a badge
 * is present only where its value is non-empty. The tests check the thresholds at their bounds and
 * how a missing or NaN amount affects them. They also check how a product's nutriment record,
 * ingredients and categories decide which values count. Finally they check the row list and the
 * QVariantMap round trip used by QML.
 */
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
    // Empty values are skipped, so the string lists only the badges that fired, in the map's key
    // order.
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
        // Missing members are std::nullopt, so {} gives no amounts at all.
        NutrientAmounts amounts; // sugars, fat, alcohol, energy, proteins
        std::string positive; // in map-key order: alcohol, calories, fat, protein, sugar
        std::string negative;
    };
    // From these cases, a value exactly on a bound fires neither badge. Sugar is low below 7 and
    // high above 7, fat is low below 20 and high above 20, and energy is low below 200 and high
    // above 200. Protein "contains" lies above 0 and below 80, and "high" lies above 80. Only an
    // alcohol of exactly 0 gives "no_alcohol".
    const Case cases[] = {
        {"exactly on every bound", {7, 20, 0, 200, 80}, "no_alcohol", ""},
        {"just below", {6.9, 19.9, 0, 199.9, 79.9}, "no_alcohol low_calories low_fat contains_protein low_sugar", ""},
        {"just above", {7.1, 20.1, 0.1, 200.1, 80.1}, "",
            "contains_alcohol high_calories high_fat high_protein high_sugar"},
        {"no protein", {0, 0, 0, 0, 0}, "no_alcohol low_calories low_fat low_sugar", ""},
        {"a trace of protein", {0, 0, 0, 0, 0.1}, "no_alcohol low_calories low_fat contains_protein low_sugar", ""},
        {"any alcohol at all", {0, 0, 0.01, 0, 0}, "low_calories low_fat low_sugar", "contains_alcohol"},
        {"not a number fires nothing", {nan, nan, nan, nan, nan}, "", ""},
        {"nothing given", {}, "", ""},
        {"only fat given", {std::nullopt, 30, std::nullopt, std::nullopt, std::nullopt}, "", "high_fat"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(present(NutrientBadges::positive(c.amounts)), c.positive) << c.name;
        EXPECT_EQ(present(NutrientBadges::negative(c.amounts)), c.negative) << c.name;
        // Whatever fires, the positive map has the same keys as emptyMap, so callers can rely on
        // every key being there.
        EXPECT_EQ(NutrientBadges::positive(c.amounts).keys(), NutrientBadges::emptyMap().keys()) << c.name;
    }
}

// A product claims only what its data says: a value the database left out earns no badge of either kind,
// and a 0 alcohol beside a wine, beer or spirit the product names earns no "no alcohol".
TEST(NutrientBadgesTest, OnlyGivenValuesAreClaimed)
{
    using Value = Nutriments::Value;
    // Products and records come from a StoreContext built on a default-constructed QSqlDatabase.
    StoreContext context {QSqlDatabase()};
    struct Case
    {
        const char *name;
        // False leaves the product with no nutriment record at all.
        bool record;
        QList<QPair<Value, double>> given;
        std::optional<QString> ingredients;
        std::optional<QString> categories;
        std::string positive; // in map-key order: alcohol, calories, fat, protein, sugar
        std::string negative;
    };
    const Case cases[] = {
        {"no nutrient record", false, {}, QStringLiteral("water, sugar"), {}, "", ""},
        {"a record without values", true, {}, QStringLiteral("water, sugar"), {}, "", ""},
        {"values none of the badges read", true, {{Value::salt, 1}, {Value::fiber, 2}}, {}, {}, "", ""},
        {"sugars missing, fat given", true, {{Value::fat, 30}, {Value::proteins, 4}}, {}, {}, "contains_protein",
            "high_fat"},
        {"only low sugar given", true, {{Value::sugars, 3}}, {}, {}, "low_sugar", ""},
        {"water states every value 0", true,
            {{Value::sugars, 0}, {Value::fat, 0}, {Value::alcohol, 0}, {Value::energy_kcal, 0}, {Value::proteins, 0}},
            QStringLiteral("water"), {}, "no_alcohol low_calories low_fat low_sugar", ""},
        {"wine sauce without an alcohol value", true, {{Value::energy_kcal, 120}, {Value::sugars, 2}},
            QStringLiteral("cream, white wine 8%, shallots"), {}, "low_calories low_sugar", ""},
        {"wine sauce stating 0 alcohol", true, {{Value::alcohol, 0}}, QStringLiteral("cream, white wine 8%"), {}, "",
            ""},
        {"beer in the categories, 0 stated", true, {{Value::alcohol, 0}}, {}, QStringLiteral("Beverages, Beer, Lager"),
            "", ""},
        {"wine stating its alcohol", true, {{Value::alcohol, 11.5}}, QStringLiteral("grapes"), QStringLiteral("Wines"),
            "", "contains_alcohol"},
        // "wine vinegar" is vinegar: the stated 0 stands.
        {"wine vinegar stating 0", true, {{Value::alcohol, 0}}, QStringLiteral("water, wine vinegar, salt"), {},
            "no_alcohol", ""},
    };
    for (const Case &c : cases) {
        // A new product for each case, so no values carry over between cases.
        Product *product = context.createProduct();
        product->setIngredients(c.ingredients);
        product->setCategories(c.categories);
        if (c.record) {
            Nutriments *nutriments = context.createNutriments();
            for (const auto &[which, number] : c.given)
                nutriments->setValue(which, number);
            // The record is linked only after all its values are set.
            product->setNutriments(nutriments);
        }
        EXPECT_EQ(present(NutrientBadges::positiveOf(product)), c.positive) << c.name;
        EXPECT_EQ(present(NutrientBadges::negativeOf(product)), c.negative) << c.name;
    }
    // A null product yields no badges.
    EXPECT_EQ(present(NutrientBadges::positiveOf(nullptr)), "");
}

TEST(NutrientBadgesTest, PresentRowsAndTheRoundTripThroughQml)
{
    // Sugar 0, fat 30, alcohol 0, energy 500 and protein 0. Fat and energy are over their bounds
    // and protein 0 earns nothing, which leaves no_alcohol and low_sugar.
    const BadgeMap map = NutrientBadges::positive({0, 30, 0, 500, 0});
    const QVariantList rows = NutrientBadges::presentRows(map);
    ASSERT_EQ(rows.size(), 2);
    // Rows follow the map's key order, so alcohol comes before sugar.
    EXPECT_EQ(rows.at(0).toMap().value(QStringLiteral("key")).toString(), QStringLiteral("alcohol"));
    EXPECT_EQ(rows.at(0).toMap().value(QStringLiteral("textKey")).toString(), QStringLiteral("no_alcohol"));
    EXPECT_EQ(rows.at(1).toMap().value(QStringLiteral("key")).toString(), QStringLiteral("sugar"));
    // Converting to a QVariantMap and back gives an equal map.
    EXPECT_EQ(NutrientBadges::fromVariantMap(NutrientBadges::toVariantMap(map)), map);
    // A map with nothing present gives no rows.
    EXPECT_TRUE(NutrientBadges::presentRows(NutrientBadges::emptyMap()).isEmpty());
}

} // namespace
} // namespace ostrel
