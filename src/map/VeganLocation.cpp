/*
 * Turns place search items into named, classified places and gives each the map made of it that
 * QML reads. A place is a restaurant or a shop, decided from its category and its name. Equality
 * and hashing both use the NFC form of the name and the exact coordinates, and both leave the id
 * and type out. So places built separately, each with its own fresh id, collapse into one entry in
 * hashed sets, and a selected place can be found again in a new list.
 */
#include "map/VeganLocation.h"

#include "platform/Console.h"
#include "platform/Localisation.h"

#include <QHashFunctions>

namespace ostrel {

namespace {

// Canonically equivalent spellings ("é" as one code point or as "e" and a combining accent) compare equal.
QString canonical(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
}

} // namespace

// The switch names every enumerator, so the empty string after it comes back only for a value
// outside them, such as an integer cast to the enum.
QString placeCategoryIdentifier(PlaceCategory category)
{
    switch (category) {
    case PlaceCategory::restaurant:
        return QStringLiteral("restaurant");
    case PlaceCategory::foodMarket:
        return QStringLiteral("foodMarket");
    case PlaceCategory::store:
        return QStringLiteral("store");
    case PlaceCategory::bakery:
        return QStringLiteral("bakery");
    case PlaceCategory::cafe:
        return QStringLiteral("cafe");
    }
    return {};
}

std::optional<VeganLocation> VeganLocation::fromItem(const PlaceSearchItem &item)
{
    // The name is tested before anything is logged or built, so an unnamed item leaves no trace
    // and yields no place.
    if (!item.name || item.name->isEmpty())
        return std::nullopt;
    Console::line(QStringLiteral("Found: ") + *item.name);
    return VeganLocation {
        QUuid::createUuid(), *item.name, item.latitude, item.longitude, classify(*item.name, item.category)};
}

// The tests run in a fixed order and the first that holds wins. A category of restaurant matches
// through its identifier. Failing that, the name is checked: it is NFC-normalised before lowering,
// so "CAF" with "E" and a combining accent becomes "café" and matches the literal. A cafe or
// bakery category counts last. For example, "Bäckerei Müller" with category bakery becomes a
// restaurant, and the same name with no category becomes a shop.
VeganLocation::LocationType VeganLocation::classify(const QString &name, std::optional<PlaceCategory> category)
{
    if (category && placeCategoryIdentifier(*category).toLower().contains(QLatin1String("restaurant")))
        return LocationType::restaurant;
    const QString lowered = canonical(name).toLower();
    for (const QString &word : {QStringLiteral("restaurant"), QStringLiteral("caf\u00e9"), QStringLiteral("cafe")}) {
        if (lowered.contains(word))
            return LocationType::restaurant;
    }
    // Comparing the optional with an enumerator is false when no category was given.
    if (category == PlaceCategory::cafe || category == PlaceCategory::bakery)
        return LocationType::restaurant;
    return LocationType::shop;
}

QString VeganLocation::rawValue(LocationType type)
{
    return type == LocationType::restaurant ? QStringLiteral("restaurant") : QStringLiteral("shop");
}

QString VeganLocation::localizedName(LocationType type)
{
    return type == LocationType::restaurant ? Localisation::text("map_location_type_restaurant")
                                            : Localisation::text("map_location_type_shop");
}

QString VeganLocation::symbol(LocationType type)
{
    return type == LocationType::restaurant ? QStringLiteral("fork.knife") : QStringLiteral("cart");
}

QVariantMap VeganLocation::toVariantMap() const
{
    return {
        {QStringLiteral("id"), id.toString(QUuid::WithoutBraces)},
        {QStringLiteral("name"), name},
        {QStringLiteral("latitude"), latitude},
        {QStringLiteral("longitude"), longitude},
        {QStringLiteral("type"), rawValue(type)},
        {QStringLiteral("typeName"), localizedName(type)},
        {QStringLiteral("symbol"), symbol(type)},
    };
}

bool operator==(const VeganLocation &a, const VeganLocation &b)
{
    // The doubles are compared exactly, so 0.0 and -0.0 count as the same coordinate.
    return a.latitude == b.latitude && a.longitude == b.longitude && canonical(a.name) == canonical(b.name);
}

size_t qHash(const VeganLocation &location, size_t seed)
{
    // qHash(double) already maps -0.0 onto the hash of 0.0.
    return qHashMulti(seed, canonical(location.name), location.latitude, location.longitude);
}

} // namespace ostrel
