#pragma once

#include "data/SettingsKeys.h"

#include <QColor>
#include <QString>

#include <array>
#include <functional>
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

/// The theme's two gradient colours, top first: the platform's named colours
/// (Theme). The Blue theme starts with red.
[[nodiscard]] std::pair<QColor, QColor> gradientColors(GradientColor color);

/// The colour halfway down the gradient, mixed in linear light. The screens
/// put it in the gradient's middle: mixed in sRGB, as Qt Quick draws between two
/// stops, red and blue meet in a dark band on which neither black nor white
/// text reads well.
[[nodiscard]] QColor gradientMiddle(GradientColor color);

/// Text drawn straight on the theme by every screen: white on Black, black on
/// the others. With the platform's bright named colours, black is what reads
/// at 4.5:1 or more from the top of each gradient to its bottom; white would
/// fall to 3.6:1 on Blue and Purple and to 1.5:1 on Yellow.
[[nodiscard]] QColor textColor(GradientColor color);

/// Text of second rank drawn straight on the theme (captions, hints): the text
/// colour at the least opacity of 0.6, 0.7, 0.8, 0.9 and 1 that still reads at
/// 4.5:1 or more on every part of the gradient. The platform's gray reads at
/// 1.1:1 on the Blue and Purple gradients.
[[nodiscard]] QColor secondaryTextColor(GradientColor color);

/// The least contrast of `color` (with its opacity) against the theme's
/// gradient as the screens draw it, top to bottom through the middle stop.
[[nodiscard]] double leastContrastOnGradient(GradientColor theme, const QColor &color);

/// Text on a card laid over the theme's gradient, where `cardOver` gives the card's colour over a colour of the
/// gradient: the theme's text colour when it reads at 4.5:1 or more on the card over the gradient's top, middle
/// and bottom; otherwise black or white, whichever reads better there. Light veils make cards on the Black
/// theme mid-grey, where its white text does not read.
[[nodiscard]] QColor textColorOnCards(
    GradientColor theme, const std::function<QColor(const QColor &gradient)> &cardOver);

/// Whether the theme is dark, so that text, tints and veils on it are light.
[[nodiscard]] bool isDarkTheme(GradientColor color);

} // namespace ostrel
