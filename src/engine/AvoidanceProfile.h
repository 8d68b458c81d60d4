#pragma once

namespace ostrel {

/// The user's seven personal avoidance flags, as the settings screen stores
/// them. The screens build one from the settings each time they draw and hand
/// it to the analyses; it is a plain value, compared field by field.
struct AvoidanceProfile
{
    bool avoidAlcohol = false;
    bool avoidPalmOil = false;
    bool avoidSourceUncertainAdditives = false;
    bool strictAnimalRennet = false;
    bool avoidGMO = false;
    bool avoidHighSugar = false;
    bool avoidHighFat = false;

    /// True when at least one flag is on; with none on there is nothing to match.
    [[nodiscard]] bool asksForAnything() const
    {
        return avoidAlcohol || avoidPalmOil || avoidSourceUncertainAdditives || strictAnimalRennet || avoidGMO
            || avoidHighSugar || avoidHighFat;
    }

    friend bool operator==(const AvoidanceProfile &, const AvoidanceProfile &) = default;
};

} // namespace ostrel
