#pragma once

#include "data/SettingsKeys.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace ostrel {

/// The background theme: the gradient behind the main screens. Its raw values
/// are what the settings store keeps under "BackgroundGradient".
enum class GradientColor
{
    White,
    Blue,
    Purple,
    Yellow,
    Black,
};

/// Every theme, in the order the settings screen offers them.
inline constexpr std::array<GradientColor, 5> allGradientColors {
    GradientColor::White, GradientColor::Blue, GradientColor::Purple, GradientColor::Yellow, GradientColor::Black};

/// "White", "Blue", "Purple", "Yellow" or "Black".
[[nodiscard]] QString rawValue(GradientColor color);

/// The theme whose raw value is exactly `raw` (letter case counts), or none.
[[nodiscard]] std::optional<GradientColor> gradientColorFromRawValue(const QString &raw);

/// The theme as it is read from the settings store: nothing stored gives
/// Black (a fresh installation starts dark), any text that is not a raw value
/// gives White.
[[nodiscard]] GradientColor gradientColorFromStored(const std::optional<QString> &stored);

/// The theme's two gradient colours, top first. The Blue theme starts with red.
[[nodiscard]] std::pair<QColor, QColor> gradientColors(GradientColor color);

/// Text drawn on the theme by the product and comparison screens: black on
/// White and Blue, white on the others.
[[nodiscard]] QColor textColor(GradientColor color);

} // namespace ostrel
