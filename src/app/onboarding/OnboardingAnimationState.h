#pragma once

namespace ostrel {

/// The animated values of one onboarding page: the card's scale and opacity, and how far the title and the
/// text sit below their places (in points) with their opacities. A new state is the hidden one.
struct OnboardingAnimationState
{
    double imageScale = 0.8;
    double imageOpacity = 0;
    double titleOffset = 30;
    double titleOpacity = 0;
    double contentOffset = 30;
    double contentOpacity = 0;

    [[nodiscard]] static constexpr OnboardingAnimationState hidden() { return {}; }
    [[nodiscard]] static constexpr OnboardingAnimationState shown() { return {1, 1, 0, 1, 0, 1}; }

    friend constexpr bool operator==(const OnboardingAnimationState &, const OnboardingAnimationState &) = default;
};

} // namespace ostrel
