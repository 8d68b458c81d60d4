#include "info/ComparisonRules.h"

#include "data/Nutriments.h"
#include "data/Product.h"
#include "product/NutrimentsGraphController.h"

#include <algorithm>

namespace ostrel {

namespace {

constexpr double sugarBound = 7;
constexpr double fatBound = 20;
constexpr double caloriesBound = 200;
constexpr double proteinBound = 80;
// Alcohol weighs three in all: its badge and this much on top.
constexpr int alcoholSurcharge = 2;

const QString sugarKey = QStringLiteral("sugar");
const QString fatKey = QStringLiteral("fat");
const QString caloriesKey = QStringLiteral("calories");
const QString alcoholKey = QStringLiteral("alcohol");
const QString proteinKey = QStringLiteral("protein");

void award(BadgeMap &map, const QString &key, bool fires, const char *badgeKey)
{
    if (fires)
        map[key] = QString::fromLatin1(badgeKey);
}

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

std::optional<NutrientAmounts> ComparisonRules::amountsOf(const Product *product)
{
    if (!product || !product->nutriments())
        return std::nullopt;
    return NutrientAmounts::of(product);
}

NutrientAmounts ComparisonRules::shownAmounts(const std::optional<NutrientAmounts> &amounts)
{
    return amounts.value_or(NutrientAmounts {});
}

BadgeMap ComparisonRules::positive(const std::optional<NutrientAmounts> &amounts)
{
    BadgeMap map = NutrientBadges::emptyMap();
    const bool missing = !amounts.has_value();
    const NutrientAmounts a = shownAmounts(amounts);
    award(map, sugarKey, missing || a.sugars < sugarBound, "low_sugar");
    award(map, fatKey, missing || a.fat < fatBound, "low_fat");
    award(map, alcoholKey, missing || a.alcohol == 0, "no_alcohol");
    award(map, caloriesKey, missing || a.energyKcal < caloriesBound, "low_calories");
    award(map, proteinKey, !missing && a.proteins > 0 && a.proteins <= proteinBound, "contains_protein");
    return map;
}

BadgeMap ComparisonRules::negative(const std::optional<NutrientAmounts> &amounts)
{
    BadgeMap map = NutrientBadges::emptyMap();
    if (!amounts) {
        award(map, proteinKey, true, "no_protein");
        return map;
    }
    const NutrientAmounts &a = *amounts;
    award(map, sugarKey, a.sugars >= sugarBound, "high_sugar");
    award(map, fatKey, a.fat >= fatBound, "high_fat");
    award(map, alcoholKey, a.alcohol > 0, "contains_alcohol");
    award(map, caloriesKey, a.energyKcal > caloriesBound, "high_calories");
    if (a.proteins > proteinBound)
        award(map, proteinKey, true, "high_protein");
    else
        award(map, proteinKey, a.proteins == 0, "no_protein");
    return map;
}

ComparisonRules::RowMark ComparisonRules::rowMark(
    const BadgeMap &positive, const BadgeMap &negative, const QString &key)
{
    if (!positive.value(key).isEmpty())
        return RowMark::Good;
    if (!negative.value(key).isEmpty())
        return RowMark::Bad;
    return RowMark::None;
}

QString ComparisonRules::valueText(double value, const QString &unit)
{
    return NutrimentsGraphController::oneDecimal(value) + QLatin1Char(' ') + unit;
}

int ComparisonRules::verdictPenalty(const VeganVerdict &verdict)
{
    switch (verdict.status) {
    case VeganVerdict::Status::nonVegan:
        return static_cast<int>(verdict.reasons.size());
    case VeganVerdict::Status::mayContain:
        return static_cast<int>(verdict.warnings.size());
    case VeganVerdict::Status::vegan:
    case VeganVerdict::Status::unknown:
        break;
    }
    return 0;
}

int ComparisonRules::penalty(const std::optional<NutrientAmounts> &amounts, const VeganVerdict &verdict)
{
    const BadgeMap bad = negative(amounts);
    int result
        = static_cast<int>(std::count_if(bad.cbegin(), bad.cend(), [](const QString &v) { return !v.isEmpty(); }));
    if (amounts && amounts->alcohol > 0)
        result += alcoholSurcharge;
    return result + verdictPenalty(verdict);
}

int ComparisonRules::healthierIndex(const Contender &first, const Contender &second)
{
    const int firstPenalty = penalty(first.amounts, first.verdict);
    const int secondPenalty = penalty(second.amounts, second.verdict);
    if (secondPenalty != firstPenalty)
        return secondPenalty < firstPenalty ? 1 : 0;
    const NutrientAmounts a = shownAmounts(first.amounts);
    const NutrientAmounts b = shownAmounts(second.amounts);
    for (double NutrientAmounts::*value :
        {&NutrientAmounts::sugars, &NutrientAmounts::fat, &NutrientAmounts::energyKcal, &NutrientAmounts::alcohol}) {
        if (a.*value < b.*value)
            return 0;
        if (b.*value < a.*value)
            return 1;
    }
    return 0;
}

QStringList ComparisonRules::goodPoints(const std::optional<NutrientAmounts> &amounts)
{
    const BadgeMap good = positive(amounts);
    QStringList points;
    for (const RowSpec &row : rows()) {
        if (const QString badge = good.value(row.key); !badge.isEmpty())
            points.append(badge);
    }
    return points;
}

} // namespace ostrel
