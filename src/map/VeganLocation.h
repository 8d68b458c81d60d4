#pragma once

#include <QList>
#include <QString>
#include <QUuid>
#include <QVariantMap>

#include <optional>

namespace ostrel {

/// The kinds of point of interest a place search asks for. The search service's own categories are mapped
/// onto these; anything else is not a place the map shows.
enum class PlaceCategory
{
    restaurant,
    foodMarket,
    store,
    bakery,
    cafe
};

/// The identifier text of a category; the classification tests it for "restaurant".
[[nodiscard]] QString placeCategoryIdentifier(PlaceCategory category);

/// One item of a place search's answer, as the service gave it.
struct PlaceSearchItem
{
    std::optional<QString> name;
    std::optional<PlaceCategory> category;
    double latitude = 0;
    double longitude = 0;
};

/// A found place. Two places are equal when their names are (canonically equivalent Unicode forms count as
/// the same) and their latitudes and longitudes are exactly equal; `id` and `type` do not take part, so the
/// same place returned by several queries is one place.
struct VeganLocation
{
    enum class LocationType
    {
        restaurant,
        shop
    };

    QUuid id;
    QString name;
    double latitude = 0;
    double longitude = 0;
    LocationType type = LocationType::shop;

    /// A place with a fresh id from a search item; nullopt (and no console line) for an item without a name,
    /// else the console line "Found: " and the name.
    [[nodiscard]] static std::optional<VeganLocation> fromItem(const PlaceSearchItem &item);
    /// Restaurant when the category's identifier says restaurant, the name holds "restaurant", "café" or
    /// "cafe" in any case, or the category is a cafe or a bakery; else shop.
    [[nodiscard]] static LocationType classify(const QString &name, std::optional<PlaceCategory> category);

    /// "restaurant" or "shop".
    [[nodiscard]] static QString rawValue(LocationType type);
    /// The translated name of the type.
    [[nodiscard]] static QString localizedName(LocationType type);
    /// The marker's symbol: "fork.knife" or "cart".
    [[nodiscard]] static QString symbol(LocationType type);

    /// What QML shows: id, name, latitude, longitude, type (raw value), typeName, symbol.
    [[nodiscard]] QVariantMap toVariantMap() const;

    friend bool operator==(const VeganLocation &a, const VeganLocation &b);
};

/// Hashes the normalised name, then latitude, then longitude, so equal places hash alike (0.0 and -0.0
/// included).
size_t qHash(const VeganLocation &location, size_t seed = 0);

} // namespace ostrel
