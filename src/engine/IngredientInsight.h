#pragma once

#include "engine/ProductFacts.h"
#include "engine/VeganVerdict.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

class AdditiveChecker;

/// One short observation about a product's ingredients for the detail
/// screen: what kind of finding it is (`id`, e.g. "ingredient_milk"), the keys
/// of its title and explanation, the evidence shown verbatim (a keyword, an
/// additive code, a cheese name, a label or a localised source name) and how
/// serious it is.
struct IngredientInsight
{
    /// Declared most serious first; the list is sorted in this order.
    enum class Severity
    {
        avoid = 0,
        caution = 1,
        info = 2,
    };

    QString id;
    QString titleKey;
    QString detailKey;
    QString evidence;
    Severity severity = Severity::info;

    friend bool operator==(const IngredientInsight &, const IngredientInsight &) = default;
};

/// At most six insights about `product`, most serious first and, within one
/// severity, by evidence in the current locale's case-insensitive order. The
/// same finding made through two keyword lists ("butter", "Butter") is
/// listed once. `status` is the product's verdict: only a vegan product
/// without any finding gets the "no known flags" insight.
[[nodiscard]] QList<IngredientInsight> ingredientInsights(
    const ProductFacts &product, VeganVerdict::Status status, const AdditiveChecker &checker);

/// The first label that names a vegan label, unchanged; a label counts when,
/// trimmed and lower-cased, it equals or contains a vegan label
/// ('Certified Vegan Society' names "vegan").
[[nodiscard]] std::optional<QString> findVeganLabel(const QStringList &labels, const AdditiveChecker &checker);

} // namespace ostrel
