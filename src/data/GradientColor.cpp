/*
 * Converts background themes to and from their stored raw text and to their Theme gradient
 * colours, and picks text colours that keep 4.5:1 contrast on them. Contrast is checked against
 * the gradient as the screens draw it: the middle colour is mixed in linear light, then top to
 * middle and middle to bottom are each mixed in sRGB. The secondary and card text choices build on
 * textColor and on the contrast measures.
 */
#include "data/GradientColor.h"

#include "platform/ColourContrast.h"
#include "platform/Theme.h"

#include <algorithm>

namespace ostrel {

QString rawValue(GradientColor color)
{
    switch (color) {
    case GradientColor::White:
        return QStringLiteral("White");
    case GradientColor::Blue:
        return QStringLiteral("Blue");
    case GradientColor::Purple:
        return QStringLiteral("Purple");
    case GradientColor::Yellow:
        return QStringLiteral("Yellow");
    case GradientColor::Black:
        return QStringLiteral("Black");
    }
    // Reached only for a value outside the enum; it falls back to White.
    return QStringLiteral("White");
}

std::optional<GradientColor> gradientColorFromRawValue(const QString &raw)
{
    // A linear search over the five themes, comparing case-sensitively.
    for (const GradientColor color : allGradientColors) {
        if (rawValue(color) == raw)
            return color;
    }
    return std::nullopt;
}

GradientColor gradientColorFromStored(const std::optional<QString> &stored)
{
    // Only a missing value gives Black. A stored value that is not a raw value, such as "black" in
    // lower case, gives White.
    if (!stored)
        return GradientColor::Black;
    return gradientColorFromRawValue(*stored).value_or(GradientColor::White);
}

std::pair<QColor, QColor> gradientColors(GradientColor color)
{
    switch (color) {
    case GradientColor::White:
        return {Theme::white(), Theme::white()};
    case GradientColor::Blue:
        return {Theme::red(), Theme::blue()};
    case GradientColor::Purple:
        return {Theme::purple(), Theme::pink()};
    case GradientColor::Yellow:
        return {Theme::yellow(), Theme::orange()};
    case GradientColor::Black:
        return {Theme::black(), Theme::black()};
    }
    return {Theme::white(), Theme::white()};
}

QColor gradientMiddle(GradientColor color)
{
    const auto [top, bottom] = gradientColors(color);
    return mixInLinearLight(top, bottom, 0.5);
}

QColor textColor(GradientColor color)
{
    return isDarkTheme(color) ? Theme::white() : Theme::black();
}

double leastContrastOnGradient(GradientColor theme, const QColor &color)
{
    const auto [top, bottom] = gradientColors(theme);
    const QColor middle = gradientMiddle(theme);
    // A hundred steps resolve the gradient finer than the eye tells two neighbouring bands apart.
    constexpr int steps = 100;
    // 21 is the highest possible contrast ratio, black against white, so every sample can only
    // lower it.
    double least = 21;
    for (int step = 0; step <= steps; ++step) {
        const double at = double(step) / steps;
        // For example, at 0.25 the background is mixInSrgb(top, middle, 0.5) and at 0.75 it is
        // mixInSrgb(middle, bottom, 0.5). At exactly 0.5 the first branch is taken with a factor
        // of 1, which gives the middle colour.
        const QColor background = at <= 0.5 ? mixInSrgb(top, middle, at * 2) : mixInSrgb(middle, bottom, at * 2 - 1);
        // The colour is composited over the background first, so a translucent colour is judged by
        // what actually shows.
        least = std::min(least, contrastRatio(composite(color, background), background));
    }
    return least;
}

QColor secondaryTextColor(GradientColor color)
{
    constexpr double bodyTextContrast = 4.5;
    QColor text = textColor(color);
    // Opacities are tried from lowest to highest, so the first one that passes is the least. If
    // none passes, the opaque colour from textColor is returned.
    for (const float opacity : {0.6F, 0.7F, 0.8F, 0.9F}) {
        text.setAlphaF(opacity);
        if (leastContrastOnGradient(color, text) >= bodyTextContrast)
            return text;
    }
    return textColor(color);
}

QColor textColorOnCards(GradientColor theme, const std::function<QColor(const QColor &gradient)> &cardOver)
{
    constexpr double bodyTextContrast = 4.5;
    const auto [top, bottom] = gradientColors(theme);
    // Cards are checked at only three points of the gradient, whereas leastContrastOnGradient
    // takes 101 samples.
    const QColor cards[] {cardOver(top), cardOver(gradientMiddle(theme)), cardOver(bottom)};
    const auto least = [&cards](const QColor &text) {
        double ratio = 21;
        for (const QColor &card : cards)
            ratio = std::min(ratio, contrastRatio(text, card));
        return ratio;
    };
    const QColor themed = textColor(theme);
    if (least(themed) >= bodyTextContrast)
        return themed;
    // On a tie, black is chosen.
    return least(Theme::black()) >= least(Theme::white()) ? Theme::black() : Theme::white();
}

bool isDarkTheme(GradientColor color)
{
    return color == GradientColor::Black;
}

} // namespace ostrel
