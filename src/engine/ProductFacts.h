#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

/// Nutrient values of one product per 100 g, as the store keeps them.
struct NutrimentFacts
{
    double alcohol = 0.0;
    double carbohydrates = 0.0;
    double energy_kcal = 0.0;
    double fat = 0.0;
    double fiber = 0.0;
    double proteins = 0.0;
    double salt = 0.0;
    double saturated_fat = 0.0;
    double sugars = 0.0;
};

/// Read-only view of a stored product: what the analyses need, nothing of the
/// store. The data layer fills one from its record; `identity` is the record's
/// permanent identifier, so results can be mapped back to the record.
/// Every text and list may be absent (std::nullopt), which is not the same as
/// empty: the analyses treat the two as the stored data distinguishes them.
struct ProductFacts
{
    QString identity;
    std::optional<QString> code;
    std::optional<QString> product_name;
    std::optional<QString> brands;
    std::optional<QString> allergens;
    std::optional<QString> categories;
    std::optional<QString> countries;
    std::optional<QString> image_url;
    std::optional<QString> ingredients;
    std::optional<QString> manufacturing_places;
    std::optional<QString> purchase_places;
    std::optional<QString> stores;
    std::optional<QStringList> additives_tags;
    std::optional<QStringList> ingredients_analysis_tags;
    std::optional<QStringList> labels;
    std::optional<NutrimentFacts> nutriments;
};

} // namespace ostrel
