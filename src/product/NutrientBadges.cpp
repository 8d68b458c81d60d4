#include "product/NutrientBadges.h"

#include "data/Nutriments.h"
#include "data/Product.h"

namespace ostrel {

namespace {

const QString sugarKey = QStringLiteral("sugar");
const QString fatKey = QStringLiteral("fat");
const QString caloriesKey = QStringLiteral("calories");
const QString alcoholKey = QStringLiteral("alcohol");
const QString proteinKey = QStringLiteral("protein");

constexpr double sugarBound = 7;
constexpr double fatBound = 20;
constexpr double caloriesBound = 200;
constexpr double proteinBound = 80;

void award(BadgeMap &map, const QString &key, bool fires, const char *badgeKey)
{
    if (fires)
        map[key] = QString::fromLatin1(badgeKey);
}

} // namespace

NutrientAmounts NutrientAmounts::of(const Product *product)
{
    const Nutriments *nutriments = product ? product->nutriments() : nullptr;
    if (!nutriments)
        return {};
    return {nutriments->sugars(), nutriments->fat(), nutriments->alcohol(), nutriments->energy_kcal(),
        nutriments->proteins()};
}

BadgeMap NutrientBadges::emptyMap()
{
    return {{sugarKey, {}}, {fatKey, {}}, {caloriesKey, {}}, {alcoholKey, {}}, {proteinKey, {}}};
}

BadgeMap NutrientBadges::positive(const NutrientAmounts &amounts)
{
    BadgeMap map = emptyMap();
    award(map, sugarKey, amounts.sugars < sugarBound, "low_sugar");
    award(map, fatKey, amounts.fat < fatBound, "low_fat");
    award(map, alcoholKey, amounts.alcohol == 0, "no_alcohol");
    award(map, caloriesKey, amounts.energyKcal < caloriesBound, "low_calories");
    award(map, proteinKey, amounts.proteins > 0 && amounts.proteins < proteinBound, "contains_protein");
    return map;
}

BadgeMap NutrientBadges::negative(const NutrientAmounts &amounts)
{
    BadgeMap map = emptyMap();
    award(map, sugarKey, amounts.sugars > sugarBound, "high_sugar");
    award(map, fatKey, amounts.fat > fatBound, "high_fat");
    award(map, alcoholKey, amounts.alcohol > 0, "contains_alcohol");
    award(map, caloriesKey, amounts.energyKcal > caloriesBound, "high_calories");
    award(map, proteinKey, amounts.proteins > proteinBound, "high_protein");
    return map;
}

QVariantMap NutrientBadges::toVariantMap(const BadgeMap &map)
{
    QVariantMap result;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

BadgeMap NutrientBadges::fromVariantMap(const QVariantMap &map)
{
    BadgeMap result;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        result.insert(it.key(), it.value().typeId() == QMetaType::QString ? it.value().toString() : QString());
    return result;
}

QVariantList NutrientBadges::presentRows(const BadgeMap &map)
{
    QVariantList rows;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        rows.append(QVariantMap {{QStringLiteral("key"), it.key()}, {QStringLiteral("textKey"), it.value()}});
    }
    return rows;
}

} // namespace ostrel
