#pragma once

#include "engine/ProductFacts.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ostrel {

/// One group card of the allergen selection screen: the group's key (its localisation key and what the
/// choice stores), the emoji on the card, and the short keyword list the screen itself searches with.
struct AllergenCardGroup
{
    QString key;
    QString emoji;
    QStringList keywords;
};

/// Where the screen found a group: the localisation key of the field ("found_ingredients", "listed_allergens",
/// "found_categories", "found_productname") and the keyword as listed.
struct AllergenFinding
{
    QString reasonKey;
    QString keyword;

    friend bool operator==(const AllergenFinding &, const AllergenFinding &) = default;
};

/// The sixteen groups the selection screen offers, in card order, and the screen's own quick search.
///
/// The screen marks a card by contained text (no word boundaries: "soy" is found in "soya"), which is looser
/// than the data layer's detection; the view model's published map ends up as the data layer's result.
class AllergenCatalogue
{
public:
    [[nodiscard]] static const std::vector<AllergenCardGroup> &groups();
    /// The group with this key, or nullptr.
    [[nodiscard]] static const AllergenCardGroup *group(const QString &key);

    /// The first field, in the order ingredients, allergens, categories, product name, whose lower-cased
    /// text contains one of the keywords; within a field the earlier keyword wins. Absent fields are skipped.
    [[nodiscard]] static std::optional<AllergenFinding> find(const ProductFacts &product, const QStringList &keywords);
};

} // namespace ostrel
