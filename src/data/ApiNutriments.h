#pragma once

#include <QJsonObject>

#include <optional>

namespace ostrel {

/// Nutrient values of a looked-up product, per 100 g as the database reports
/// them (no unit conversion). Each value is absent when none of its keys holds
/// a readable, finite number.
struct ApiNutriments
{
    std::optional<double> energy_kcal;
    std::optional<double> proteins;
    std::optional<double> sugars;
    std::optional<double> salt;
    std::optional<double> fiber;
    std::optional<double> carbohydrates;
    std::optional<double> fat;
    std::optional<double> saturated_fat;
    std::optional<double> alcohol;

    /// Reads every value from its keys, in their fixed order of preference.
    /// Never fails: the caller checks that the value is an object.
    [[nodiscard]] static ApiNutriments fromJson(const QJsonObject &object);

    friend bool operator==(const ApiNutriments &, const ApiNutriments &) = default;
};

} // namespace ostrel
