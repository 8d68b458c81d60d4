/*
 * Scores nutrient amounts for the two-product comparison on top of NutrientBadges: positive and
 * negative start from the shared badge maps and award extra badges at the boundary values, and
 * penalty counts the negative badges, adds an alcohol surcharge and adds the vegan verdict's part.
 * healthierIndex compares the two penalties and falls back to a fixed order of nutrients. rows
 * supplies the display order that goodPoints and the detail screen follow.
 */
#include "info/ComparisonRules.h"

#include "data/Nutriments.h"
#include "data/Product.h"
#include "product/NutrimentsGraphController.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// Alcohol weighs three in all: its badge and this much on top.
constexpr int alcoholSurcharge = 2;

const QString sugarKey = QStringLiteral("sugar");
const QString fatKey = QStringLiteral("fat");
const QString caloriesKey = QStringLiteral("calories");
const QString alcoholKey = QStringLiteral("alcohol");
const QString proteinKey = QStringLiteral("protein");

} // namespace

const QList<ComparisonRules::RowSpec> &ComparisonRules::rows()
{
    static const QList<RowSpec> table = {
        {sugarKey, QStringLiteral("sugar_nutriments"), QStringLiteral("g"), &NutrientAmounts::sugars},
        {fatKey, QStringLiteral("fat_nutriments"), QStringLiteral("g"), &NutrientAmounts::fat},
        {caloriesKey, QStringLiteral("calories_nutriments"), QStringLiteral("kcal"), &NutrientAmounts::energyKcal},
        {alcoholKey, QStringLiteral("alcohol_nutriments"), QStringLiteral("%"), &NutrientAmounts::alcohol},
        {proteinKey, QStringLiteral("protein_nutriments"), QStringLiteral("g"), &NutrientAmounts::proteins},
    };
    return table;
}

NutrientAmounts ComparisonRules::amountsOf(const Product *product)
{
    return NutrientAmounts::of(product);
}

BadgeMap ComparisonRules::positive(const NutrientAmounts &amounts)
{
    // The shared rules, except that 80 g protein still counts as containing protein.
    BadgeMap map = NutrientBadges::positive(amounts);
    // Only the exact bound is matched here, so values below it are left to the shared rule, and
    // award skips an amount the product does not give.
    NutrientBadges::award(
        map, proteinKey, amounts.proteins, [](double v) { return v == NutrientBadges::proteinBound; },
        "contains_protein");
    return map;
}

BadgeMap ComparisonRules::negative(const NutrientAmounts &amounts)
{
    // The shared rules, except that 7 g sugar and 20 g fat are already bad, and so is a stated 0 g protein.
    BadgeMap map = NutrientBadges::negative(amounts);
    // Each predicate tests equality with the bound only, so these awards cover just the boundary
    // value; for example, exactly 7 g sugar becomes high_sugar.
    NutrientBadges::award(
        map, sugarKey, amounts.sugars, [](double v) { return v == NutrientBadges::sugarBound; }, "high_sugar");
    NutrientBadges::award(
        map, fatKey, amounts.fat, [](double v) { return v == NutrientBadges::fatBound; }, "high_fat");
    // A product that states 0 earns no_protein, while a product with no protein value gets
    // nothing.
    NutrientBadges::award(
        map, proteinKey, amounts.proteins, [](double v) { return v == 0; }, "no_protein");
    return map;
}

ComparisonRules::RowMark ComparisonRules::rowMark(
    const BadgeMap &positive, const BadgeMap &negative, const QString &key)
{
    // Positive is checked first, so a key that carries both badges is marked good.
    if (!positive.value(key).isEmpty())
        return RowMark::Good;
    if (!negative.value(key).isEmpty())
        return RowMark::Bad;
    return RowMark::None;
}

QString ComparisonRules::valueText(std::optional<double> value, const QString &unit)
{
    if (!value || !std::isfinite(*value))
        return QStringLiteral("N/A");
    return NutrimentsGraphController::oneDecimal(*value) + QLatin1Char(' ') + unit;
}

int ComparisonRules::verdictPenalty(const VeganVerdict &verdict)
{
    switch (verdict.status) {
    case VeganVerdict::Status::nonVegan:
        // Example: a non-vegan verdict with three reasons adds 3; a vegan or unknown verdict adds
        // 0.
        return static_cast<int>(verdict.reasons.size());
    case VeganVerdict::Status::mayContain:
        return static_cast<int>(verdict.warnings.size());
    case VeganVerdict::Status::vegan:
    case VeganVerdict::Status::unknown:
        break;
    }
    return 0;
}

int ComparisonRules::penalty(const NutrientAmounts &amounts, const VeganVerdict &verdict)
{
    const BadgeMap bad = negative(amounts);
    int result
        = static_cast<int>(std::count_if(bad.cbegin(), bad.cend(), [](const QString &v) { return !v.isEmpty(); }));
    // Example: 5 % alcohol with its alcohol badge and no other bad badge scores 1 + 2 = 3 before
    // the verdict.
    if (amounts.alcohol && *amounts.alcohol > 0)
        result += alcoholSurcharge;
    return result + verdictPenalty(verdict);
}

int ComparisonRules::healthierIndex(const Contender &first, const Contender &second)
{
    if (!first.amounts.givesAny() || !second.amounts.givesAny())
        return -1;
    const int firstPenalty = penalty(first.amounts, first.verdict);
    const int secondPenalty = penalty(second.amounts, second.verdict);
    if (secondPenalty != firstPenalty)
        return secondPenalty < firstPenalty ? 1 : 0;
    // A value one side does not give decides nothing: it is no 0 to be lower than the other's.
    for (std::optional<double> NutrientAmounts::*value :
        {&NutrientAmounts::sugars, &NutrientAmounts::fat, &NutrientAmounts::energyKcal, &NutrientAmounts::alcohol}) {
        const std::optional<double> &a = first.amounts.*value;
        const std::optional<double> &b = second.amounts.*value;
        if (!a || !b)
            continue;
        // Example: with equal penalties, sugar 5 against not given and fat 10 against 3, sugar is
        // skipped and fat makes the second product healthier, so 1 is returned.
        if (*a < *b)
            return 0;
        if (*b < *a)
            return 1;
    }
    // A full tie, or no value given by both, goes to the first product.
    return 0;
}

QStringList ComparisonRules::goodPoints(const NutrientAmounts &amounts)
{
    const BadgeMap good = positive(amounts);
    QStringList points;
    // Walking rows() rather than the map keeps the points in display order.
    for (const RowSpec &row : rows()) {
        if (const QString badge = good.value(row.key); !badge.isEmpty())
            points.append(badge);
    }
    return points;
}

} // namespace ostrel
