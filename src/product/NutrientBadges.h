#pragma once

#include <QMap>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace ostrel {

class Product;

/// The five values per 100 g the badge rules read (energy in kcal, alcohol as stored).
struct NutrientAmounts
{
    double sugars = 0;
    double fat = 0;
    double alcohol = 0;
    double energyKcal = 0;
    double proteins = 0;

    /// The product's values; no product, or a product without a nutrient record, reads as all 0, so such
    /// a product still earns the "low" badges.
    [[nodiscard]] static NutrientAmounts of(const Product *product);
    /// The product's values, or none without a product or a nutrient record, or when every stored value is 0:
    /// that is the record the store writes for an answer without nutrient values (it keeps no absence), and a
    /// product that gives no values supports no claim about them.
    [[nodiscard]] static std::optional<NutrientAmounts> recorded(const Product *product);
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
    /// A map with the five keys and no badge.
    [[nodiscard]] static BadgeMap emptyMap();
    /// Low sugar, low fat, no alcohol, low calories, contains protein.
    [[nodiscard]] static BadgeMap positive(const NutrientAmounts &amounts);
    /// High sugar, high fat, contains alcohol, high calories, high protein.
    [[nodiscard]] static BadgeMap negative(const NutrientAmounts &amounts);

    /// The positive badges a product's own data supports: none without a nutrient record, and no "no
    /// alcohol" where its ingredients or categories name wine, beer or a spirit. The store keeps 0 for an
    /// alcohol value the database left out, so a 0 beside a wine says nothing.
    [[nodiscard]] static BadgeMap positiveOf(const Product *product);
    /// The negative badges a product's own data supports: none without a nutrient record.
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
