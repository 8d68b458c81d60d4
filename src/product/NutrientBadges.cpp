#include "product/NutrientBadges.h"

#include "data/Nutriments.h"
#include "data/Product.h"
#include "engine/AdditiveChecker.h"

#include <algorithm>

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

std::optional<NutrientAmounts> NutrientAmounts::recorded(const Product *product)
{
    const Nutriments *nutriments = product ? product->nutriments() : nullptr;
    if (!nutriments)
        return std::nullopt;
    bool anyValue = false;
    for (int i = 0; i < Nutriments::valueCount; ++i)
        anyValue = anyValue || nutriments->value(static_cast<Nutriments::Value>(i)) != 0;
    if (!anyValue)
        return std::nullopt;
    return of(product);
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

BadgeMap NutrientBadges::positiveOf(const Product *product)
{
    const std::optional<NutrientAmounts> amounts = NutrientAmounts::recorded(product);
    if (!amounts)
        return emptyMap();
    BadgeMap map = positive(*amounts);
    if (!map.value(alcoholKey).isEmpty() && namesAlcoholicDrink(product))
        map[alcoholKey].clear();
    return map;
}

BadgeMap NutrientBadges::negativeOf(const Product *product)
{
    const std::optional<NutrientAmounts> amounts = NutrientAmounts::recorded(product);
    return amounts ? negative(*amounts) : emptyMap();
}

bool NutrientBadges::namesAlcoholicDrink(const Product *product)
{
    if (!product)
        return false;
    const ProductFacts facts = product->facts();
    // A checker of its own: the reading needs no texts, only the shared keyword tables.
    const AdditiveChecker checker;
    const auto names = [&checker](const std::optional<QString> &text) {
        if (!text || text->trimmed().isEmpty())
            return false;
        const QList<IngredientFinding> findings = checker.readIngredients(*text);
        return std::any_of(findings.cbegin(), findings.cend(), [](const IngredientFinding &finding) {
            return finding.kind == IngredientFinding::Kind::alcohol && (finding.inRecipe || !finding.inCrossContact);
        });
    };
    return names(facts.ingredients) || names(facts.categories);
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
