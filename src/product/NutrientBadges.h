#pragma once

#include <QMap>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace ostrel {

class Product;

/// The five values per 100 g the badge rules read (energy in kcal, alcohol as stored), each only when the
/// product gives it: a value the database left out is absent, and an absent value supports no claim.
struct NutrientAmounts
{
    std::optional<double> sugars;
    std::optional<double> fat;
    std::optional<double> alcohol;
    std::optional<double> energyKcal;
    std::optional<double> proteins;

    /// The product's given values; without a product or a nutrient record none is given.
    [[nodiscard]] static NutrientAmounts of(const Product *product);
    /// The product's given values, or none when it gives none of the five (no product, no nutrient record,
    /// or a record whose five values the database all left out).
    [[nodiscard]] static std::optional<NutrientAmounts> recorded(const Product *product);
    /// Whether any of the five is given.
    [[nodiscard]] bool givesAny() const;
};

/// A badge map: the five keys "sugar", "fat", "calories", "alcohol" and "protein", each holding the
/// localisation key of its badge, or an empty text when the rule did not fire.
using BadgeMap = QMap<QString, QString>;

/// The positive and negative nutrient badges shared by the nutrition card, the nutrition chart and the
/// compare tab. Every comparison is strict, so a value exactly on a bound (7 g sugar, 20 g fat, 200 kcal,
/// 80 g protein) earns neither badge, and a value that is not a number earns none.
class NutrientBadges
{
public:
    /// The bounds of the rules, per 100 g: sugar and fat in g, energy in kcal, protein in g.
    static constexpr double sugarBound = 7;
    static constexpr double fatBound = 20;
    static constexpr double caloriesBound = 200;
    static constexpr double proteinBound = 80;

    /// A map with the five keys and no badge.
    [[nodiscard]] static BadgeMap emptyMap();
    /// Puts `badgeKey` under `key` when `value` is given and `fires` holds for it. Every badge rule, the
    /// comparison's too, awards through here, so that no absent value earns a badge of either kind.
    static void award(BadgeMap &map, const QString &key, const std::optional<double> &value, bool (*fires)(double),
        const char *badgeKey);
    /// Low sugar, low fat, no alcohol, low calories, contains protein.
    [[nodiscard]] static BadgeMap positive(const NutrientAmounts &amounts);
    /// High sugar, high fat, contains alcohol, high calories, high protein.
    [[nodiscard]] static BadgeMap negative(const NutrientAmounts &amounts);

    /// The positive badges a product's own data supports: none for a value it does not give, and no "no
    /// alcohol" where its ingredients or categories name wine, beer or a spirit: a stated 0 beside a wine
    /// is more likely a filled-in default than a measurement.
    [[nodiscard]] static BadgeMap positiveOf(const Product *product);
    /// The negative badges a product's own data supports: none for a value it does not give.
    [[nodiscard]] static BadgeMap negativeOf(const Product *product);
    /// Whether the product's ingredients (outside a cross-contact statement) or its categories name wine,
    /// beer or a spirit, as the verdict reads them.
    [[nodiscard]] static bool namesAlcoholicDrink(const Product *product);

    /// The map as QML reads it (key to badge key).
    [[nodiscard]] static QVariantMap toVariantMap(const BadgeMap &map);
    /// A map handed over from QML; values that are not texts count as no badge.
    [[nodiscard]] static BadgeMap fromVariantMap(const QVariantMap &map);

    /// The badges present in `map`, in the map's own order, as rows for QML:
    /// { key: map key (also the image's name), textKey: the badge's localisation key }.
    [[nodiscard]] static QVariantList presentRows(const BadgeMap &map);
};

} // namespace ostrel
