#pragma once

#include "data/ApiNutriments.h"
#include "data/DecodingError.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace ostrel {

/// One product of a lookup answer. Every field except `code` is absent when
/// the database leaves it out or gives it in a form that cannot be read.
struct ApiProduct
{
    QString code; ///< empty when the answer carries none
    std::optional<QString> product_name;
    std::optional<QString> brands;
    std::optional<QString> allergens;
    std::optional<QString> categories;
    std::optional<QString> countries;
    std::optional<QString> image_url;
    std::optional<QString> image_ingredients_url;
    std::optional<ApiNutriments> nutriments;
    std::optional<QStringList> additives_tags;
    std::optional<QString> brand_owner;
    std::optional<QString> ingredients_text;
    std::optional<QString> manufacturing_places;
    std::optional<QString> purchase_places;
    std::optional<QString> stores;
    std::optional<QStringList> labels; ///< "labels" then "labels_tags", duplicates dropped
    std::optional<QStringList> labels_tags;
    std::optional<QStringList> ingredients_analysis_tags;

    /// Reads a product object. Fails only when "nutriments" is present, not
    /// null and not an object.
    [[nodiscard]] static std::variant<ApiProduct, DecodingError> fromJson(const QJsonObject &object);

    friend bool operator==(const ApiProduct &, const ApiProduct &) = default;
};

} // namespace ostrel
