/*
 * Checks the place model's rules with table-driven gtest cases. It covers how a name and an
 * optional category pick restaurant or shop, and the raw text and symbol of each type. It checks
 * that a nameless search item yields no place, while a named one is logged and gets a fresh id. It
 * also covers how equality and hashing depend on name and exact coordinate, and how a key/value
 * pair from the search service maps to a place category. Each table row carries its own reason,
 * streamed into the failure message, so a failing row names itself.
 */
#include "map/VeganLocation.h"
#include "map/PlaceSearchClient.h"

#include "platform/Console.h"

#include <QSet>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using Type = VeganLocation::LocationType;

// One row of the classification table; an empty category stands for a search item that came
// without one.
struct ClassifyCase
{
    const char *why;
    QString name;
    std::optional<PlaceCategory> category;
    Type expected;
};

TEST(VeganLocationTest, ClassifiesByCategoryThenName)
{
    // The rows expect the category to decide first: restaurant, bakery and cafe give restaurant
    // whatever the name. Otherwise a name holding café or restaurant gives restaurant, in any case
    // and in composed or decomposed form, as in Restaurante. Anything else gives shop. Caffè stays
    // a shop because the letters after caf are fè, not é.
    const ClassifyCase cases[] = {
        {"restaurant category, any name", QStringLiteral("Green Leaf"), PlaceCategory::restaurant, Type::restaurant},
        {"store named with a capital-C café", QStringLiteral("Le Caf\u00e9 Vert"), PlaceCategory::store,
            Type::restaurant},
        {"store named CAFE in capitals", QStringLiteral("VEGAN CAFE"), PlaceCategory::store, Type::restaurant},
        {"decomposed é still matches café", QStringLiteral("Cafe\u0301 Nuage"), PlaceCategory::foodMarket,
            Type::restaurant},
        {"capital É lowers to é", QStringLiteral("CAF\u00c9 DU COIN"), PlaceCategory::store, Type::restaurant},
        {"name holds Restaurant", QStringLiteral("Veganes Restaurant Kohl"), PlaceCategory::foodMarket,
            Type::restaurant},
        {"food market with none of the words", QStringLiteral("Bio Markt"), PlaceCategory::foodMarket, Type::shop},
        {"store with none of the words", QStringLiteral("Vegan Shoes"), PlaceCategory::store, Type::shop},
        {"bakery whatever its name", QStringLiteral("Brotzeit"), PlaceCategory::bakery, Type::restaurant},
        {"cafe category whatever its name", QStringLiteral("Koffie"), PlaceCategory::cafe, Type::restaurant},
        {"no category, no words", QStringLiteral("Tienda Verde"), std::nullopt, Type::shop},
        {"no category, restaurante holds restaurant", QStringLiteral("Restaurante Vegano"), std::nullopt,
            Type::restaurant},
        {"caff\u00e8 is not caf\u00e9", QStringLiteral("Caff\u00e8 Roma"), PlaceCategory::store, Type::shop},
    };
    // Streaming why into a non-fatal expectation lets the loop go on past a failure, so one run
    // reports every wrong row by its reason.
    for (const ClassifyCase &c : cases)
        EXPECT_EQ(VeganLocation::classify(c.name, c.category), c.expected) << c.why;
}

TEST(VeganLocationTest, TypeTexts)
{
    // These texts are compared exactly, so any change in what a type maps to must change here as
    // well.
    EXPECT_EQ(VeganLocation::rawValue(Type::restaurant), QStringLiteral("restaurant"));
    EXPECT_EQ(VeganLocation::rawValue(Type::shop), QStringLiteral("shop"));
    EXPECT_EQ(VeganLocation::symbol(Type::restaurant), QStringLiteral("fork.knife"));
    EXPECT_EQ(VeganLocation::symbol(Type::shop), QStringLiteral("cart"));
}

TEST(VeganLocationTest, ItemsWithoutANameGiveNoPlace)
{
    // ConsoleCapture collects what the code prints, so the test can require that a nameless item
    // logs nothing and a named one logs a Found line.
    ConsoleCapture console;
    EXPECT_FALSE(VeganLocation::fromItem({std::nullopt, PlaceCategory::cafe, 1, 2}));
    // An empty QString counts the same as a missing name: neither gives a place.
    EXPECT_FALSE(VeganLocation::fromItem({QString(), PlaceCategory::cafe, 1, 2}));
    EXPECT_TRUE(console.lines().isEmpty());

    // Two identical items must still give places with different ids, since fromItem makes a new id
    // on each call.
    const std::optional<VeganLocation> a = VeganLocation::fromItem({QStringLiteral("Kale"), std::nullopt, 1.5, -2.5});
    const std::optional<VeganLocation> b = VeganLocation::fromItem({QStringLiteral("Kale"), std::nullopt, 1.5, -2.5});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->latitude, 1.5);
    EXPECT_EQ(a->longitude, -2.5);
    EXPECT_NE(a->id, b->id) << "every place gets a fresh id";
    EXPECT_EQ(console.lines(), QStringList({QStringLiteral("Found: Kale"), QStringLiteral("Found: Kale")}));
}

// One equality row: two places and whether they should count as the same place.
struct EqualityCase
{
    const char *why;
    VeganLocation a;
    VeganLocation b;
    bool equal;
};

TEST(VeganLocationTest, EqualityIsNameAndExactCoordinate)
{
    const QUuid one = QUuid::createUuid();
    const QUuid two = QUuid::createUuid();
    // The rows expect equality to ignore id and type. Coordinates must match exactly, so 4.3 and
    // 4.30000001 differ, and names are case-sensitive. Composed and decomposed accents count as
    // equal, and so do 0.0 and -0.0, as they do under double comparison.
    const EqualityCase cases[] = {
        {"same name and coordinate, other id and type", {one, QStringLiteral("Kale"), 52.1, 4.3, Type::shop},
            {two, QStringLiteral("Kale"), 52.1, 4.3, Type::restaurant}, true},
        {"same name at another coordinate", {one, QStringLiteral("Kale"), 52.1, 4.3, Type::shop},
            {one, QStringLiteral("Kale"), 52.1, 4.30000001, Type::shop}, false},
        {"other name at the same coordinate", {one, QStringLiteral("Kale"), 52.1, 4.3, Type::shop},
            {one, QStringLiteral("kale"), 52.1, 4.3, Type::shop}, false},
        {"composed and decomposed accents", {one, QStringLiteral("V\u00e9g\u00e9"), 1, 2, Type::shop},
            {two, QStringLiteral("Ve\u0301ge\u0301"), 1, 2, Type::shop}, true},
        {"zero and negative zero", {one, QStringLiteral("Null Island"), 0.0, -0.0, Type::shop},
            {two, QStringLiteral("Null Island"), -0.0, 0.0, Type::shop}, true},
    };
    for (const EqualityCase &c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.why;
        if (c.equal) {
            // Equal places must hash alike or QSet could hold both; for the two zeros this means
            // the hash cannot come from the raw bits of the double.
            EXPECT_EQ(qHash(c.a), qHash(c.b)) << c.why;
        }
        // Inserting both into a set checks that == and qHash agree in use: one entry when equal,
        // two when not.
        QSet<VeganLocation> set {c.a};
        set.insert(c.b);
        EXPECT_EQ(set.size(), c.equal ? 1 : 2) << c.why;
    }
}

// One service tag as Latin-1 key and value; an empty expectation means the tag names nothing the
// map shows.
struct CategoryCase
{
    const char *key;
    const char *value;
    std::optional<PlaceCategory> expected;
};

TEST(VeganLocationTest, ServiceCategoriesMapOntoPointOfInterestKinds)
{
    // Only amenity and shop keys are expected to give a category. Fast food joins restaurant, ice
    // cream joins cafe, and pastry joins bakery. Marketplaces, supermarkets, health food and
    // greengrocers go to food market, clothes shops to store, and vacant shops and other keys to
    // nothing.
    const CategoryCase cases[] = {
        {"amenity", "restaurant", PlaceCategory::restaurant},
        {"amenity", "fast_food", PlaceCategory::restaurant},
        {"amenity", "cafe", PlaceCategory::cafe},
        {"amenity", "ice_cream", PlaceCategory::cafe},
        {"amenity", "marketplace", PlaceCategory::foodMarket},
        {"shop", "bakery", PlaceCategory::bakery},
        {"shop", "pastry", PlaceCategory::bakery},
        {"shop", "supermarket", PlaceCategory::foodMarket},
        {"shop", "health_food", PlaceCategory::foodMarket},
        {"shop", "greengrocer", PlaceCategory::foodMarket},
        {"shop", "clothes", PlaceCategory::store},
        {"shop", "vacant", std::nullopt},
        {"amenity", "bank", std::nullopt},
        {"amenity", "place_of_worship", std::nullopt},
        {"tourism", "hotel", std::nullopt},
        {"highway", "bus_stop", std::nullopt},
        {"boundary", "administrative", std::nullopt},
    };
    for (const CategoryCase &c : cases) {
        // Key and value are streamed so a failing row is named by its tag.
        EXPECT_EQ(PlaceSearchClient::categoryFor(QLatin1String(c.key), QLatin1String(c.value)), c.expected)
            << c.key << "=" << c.value;
    }
}

} // namespace
} // namespace ostrel
