#pragma once

#include "engine/VeganVerdict.h"
#include "product/NutrientBadges.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

class Product;

/// How the side-by-side comparison judges two products: its own nutrient badges, the colour mark of each
/// nutrient row, a penalty per product and the healthier of the two with its good points.
///
/// The comparison's badges are stricter than the shared ones (NutrientBadges): 7 g sugar and 20 g fat are
/// already bad, 80 g protein is still good, and a product that states 0 g protein earns a bad "no protein"
/// badge. As everywhere, a value the product does not give earns no badge of either kind (the badges are
/// awarded through NutrientBadges::award), shows "N/A", and is passed over where values are compared.
class ComparisonRules
{
public:
    /// The colour mark of a nutrient row.
    enum class RowMark
    {
        None,
        Good,
        Bad,
    };

    /// One nutrient row: its badge map key, the label's localisation key, the unit shown after the value,
    /// and where the value is read from.
    struct RowSpec
    {
        QString key;
        QString labelKey;
        QString unit;
        std::optional<double> NutrientAmounts::*value;
    };

    /// The five rows in the order shown: sugar, fat, calories, alcohol, protein.
    [[nodiscard]] static const QList<RowSpec> &rows();

    /// The product's given values per 100 g (NutrientAmounts::of): none without a product or a record.
    [[nodiscard]] static NutrientAmounts amountsOf(const Product *product);

    /// Good badges: low sugar, low fat, no alcohol, low calories, contains protein (0 < protein <= 80).
    [[nodiscard]] static BadgeMap positive(const NutrientAmounts &amounts);
    /// Bad badges: high sugar (>= 7), high fat (>= 20), contains alcohol, high calories (> 200), and high
    /// protein (> 80) or no protein (a stated 0).
    [[nodiscard]] static BadgeMap negative(const NutrientAmounts &amounts);
    /// Good when the row's positive badge is present, else bad when its negative one is, else none.
    [[nodiscard]] static RowMark rowMark(const BadgeMap &positive, const BadgeMap &negative, const QString &key);
    /// The row's value as shown: one decimal, a blank and the unit ("12.0 g"); a huge value in its short
    /// form (hugeNumberText); "N/A" for a value not given or not finite.
    [[nodiscard]] static QString valueText(std::optional<double> value, const QString &unit);

    /// What the verdict adds to a penalty: the number of reasons of a non-vegan verdict, the number of
    /// warnings of a may-contain one, nothing otherwise.
    [[nodiscard]] static int verdictPenalty(const VeganVerdict &verdict);
    /// The bad badges present, plus 2 more for any alcohol (on top of its badge), plus the verdict's part.
    [[nodiscard]] static int penalty(const NutrientAmounts &amounts, const VeganVerdict &verdict);

    /// One side of the comparison.
    struct Contender
    {
        NutrientAmounts amounts;
        VeganVerdict verdict;
    };
    /// 0 when the first product is the healthier one, 1 for the second: the lower penalty wins; on equal
    /// penalties the lower sugar, then fat, then calories, then alcohol, each only where both give it; when
    /// all are equal, the first. -1 when either product gives none of the values: a product whose label
    /// says nothing has no penalty to lose, and naming either one healthier would be a guess.
    [[nodiscard]] static int healthierIndex(const Contender &first, const Contender &second);
    /// Localisation keys of the good badges of a product, in row order.
    [[nodiscard]] static QStringList goodPoints(const NutrientAmounts &amounts);
};

} // namespace ostrel
