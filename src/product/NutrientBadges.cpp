/*
 * Reads five nutrient values of a product into optionals and turns them into badge maps by strict
 * threshold rules, all applied through award. positive and negative depend only on the amounts;
 * positiveOf and negativeOf read the product first, and positiveOf also drops "no alcohol" when
 * the ingredients or categories name an alcoholic drink. The map conversions and presentRows hand
 * the maps to and from QML.
 */
#include "product/NutrientBadges.h"

#include "data/Nutriments.h"
#include "data/Product.h"
#include "engine/AdditiveChecker.h"

#include <algorithm>

namespace ostrel {

namespace {

// QMap sorts by key, so every map and presentRows list these as alcohol, calories, fat, protein,
// sugar.
const QString sugarKey = QStringLiteral("sugar");
const QString fatKey = QStringLiteral("fat");
const QString caloriesKey = QStringLiteral("calories");
const QString alcoholKey = QStringLiteral("alcohol");
const QString proteinKey = QStringLiteral("protein");

} // namespace

NutrientAmounts NutrientAmounts::of(const Product *product)
{
    const Nutriments *nutriments = product ? product->nutriments() : nullptr;
    if (!nutriments)
        return {};
    using Value = Nutriments::Value;
    // The order matches the struct's members: sugars, fat, alcohol, energyKcal, proteins.
    return {nutriments->givenValue(Value::sugars), nutriments->givenValue(Value::fat),
        nutriments->givenValue(Value::alcohol), nutriments->givenValue(Value::energy_kcal),
        nutriments->givenValue(Value::proteins)};
}

std::optional<NutrientAmounts> NutrientAmounts::recorded(const Product *product)
{
    const NutrientAmounts amounts = of(product);
    // A record whose five values are all absent is treated like no record.
    return amounts.givesAny() ? std::optional<NutrientAmounts>(amounts) : std::nullopt;
}

bool NutrientAmounts::givesAny() const
{
    // Tests presence, not value, so a given 0 counts as given.
    return sugars || fat || alcohol || energyKcal || proteins;
}

BadgeMap NutrientBadges::emptyMap()
{
    // Every key is present with empty text, so a reader can look up any of the five.
    return {{sugarKey, {}}, {fatKey, {}}, {caloriesKey, {}}, {alcoholKey, {}}, {proteinKey, {}}};
}

void NutrientBadges::award(
    BadgeMap &map, const QString &key, const std::optional<double> &value, bool (*fires)(double), const char *badgeKey)
{
    // An absent value leaves the key as it was. A NaN fails every comparison, v == 0 included, so
    // it fires no rule.
    if (value && fires(*value))
        map[key] = QString::fromLatin1(badgeKey);
}

BadgeMap NutrientBadges::positive(const NutrientAmounts &amounts)
{
    BadgeMap map = emptyMap();
    // The rules capture nothing, so each lambda converts to the plain function pointer award
    // takes.
    award(
        map, sugarKey, amounts.sugars, [](double v) { return v < sugarBound; }, "low_sugar");
    award(
        map, fatKey, amounts.fat, [](double v) { return v < fatBound; }, "low_fat");
    // Only exactly 0 fires; 0.1 earns "contains_alcohol" instead.
    award(
        map, alcoholKey, amounts.alcohol, [](double v) { return v == 0; }, "no_alcohol");
    award(
        map, caloriesKey, amounts.energyKcal, [](double v) { return v < caloriesBound; }, "low_calories");
    // Protein 0 earns neither badge, 40 earns "contains_protein", 80 neither, 85 "high_protein".
    award(
        map, proteinKey, amounts.proteins, [](double v) { return v > 0 && v < proteinBound; }, "contains_protein");
    return map;
}

BadgeMap NutrientBadges::negative(const NutrientAmounts &amounts)
{
    BadgeMap map = emptyMap();
    award(
        map, sugarKey, amounts.sugars, [](double v) { return v > sugarBound; }, "high_sugar");
    award(
        map, fatKey, amounts.fat, [](double v) { return v > fatBound; }, "high_fat");
    award(
        map, alcoholKey, amounts.alcohol, [](double v) { return v > 0; }, "contains_alcohol");
    award(
        map, caloriesKey, amounts.energyKcal, [](double v) { return v > caloriesBound; }, "high_calories");
    award(
        map, proteinKey, amounts.proteins, [](double v) { return v > proteinBound; }, "high_protein");
    return map;
}

BadgeMap NutrientBadges::positiveOf(const Product *product)
{
    BadgeMap map = positive(NutrientAmounts::of(product));
    // The checker runs only when the badge fired; clearing keeps the key with empty text.
    if (!map.value(alcoholKey).isEmpty() && namesAlcoholicDrink(product))
        map[alcoholKey].clear();
    return map;
}

BadgeMap NutrientBadges::negativeOf(const Product *product)
{
    // There is no drink exception here, so "contains_alcohol" always stands when the value is
    // above 0.
    return negative(NutrientAmounts::of(product));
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
            // A finding counts when it is in the recipe or outside any cross-contact statement, so
            // an alcohol named only in "may contain" text is ignored.
            return finding.kind == IngredientFinding::Kind::alcohol && (finding.inRecipe || !finding.inCrossContact);
        });
    };
    // Categories are read only when the ingredients named no drink.
    return names(facts.ingredients) || names(facts.categories);
}

QVariantMap NutrientBadges::toVariantMap(const BadgeMap &map)
{
    QVariantMap result;
    // Iterates in key order, so the variant map has the same five keys.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

BadgeMap NutrientBadges::fromVariantMap(const QVariantMap &map)
{
    BadgeMap result;
    // A key with a non-text value is still inserted, with empty text, so it reads as no badge.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        result.insert(it.key(), it.value().typeId() == QMetaType::QString ? it.value().toString() : QString());
    return result;
}

QVariantList NutrientBadges::presentRows(const BadgeMap &map)
{
    QVariantList rows;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // Empty text means the rule did not fire, so no row.
        if (it.value().isEmpty())
            continue;
        rows.append(QVariantMap {{QStringLiteral("key"), it.key()}, {QStringLiteral("textKey"), it.value()}});
    }
    return rows;
}

} // namespace ostrel
