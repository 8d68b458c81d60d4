/*
 * Colour arithmetic for readable text. Channels are linearised to give luminance and contrast
 * ratios, and colours are mixed either in linear light or per sRGB channel. readableShade steps a
 * colour toward black or white until a target contrast is met, and composite flattens a
 * translucent colour onto an opaque one.
 */
#include "platform/ColourContrast.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

double toLinear(double channel)
{
    // sRGB transfer curve: linear below 0.04045 and a 2.4 power above it. fromLinear is its
    // inverse.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double fromLinear(double channel)
{
    return channel <= 0.0031308 ? channel * 12.92 : 1.055 * std::pow(channel, 1 / 2.4) - 0.055;
}

} // namespace

double relativeLuminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * toLinear(rgb.redF()) + 0.7152 * toLinear(rgb.greenF()) + 0.0722 * toLinear(rgb.blueF());
}

double contrastRatio(const QColor &first, const QColor &second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // The 0.05 offset keeps black from giving an infinite ratio: white on black is 1.05 / 0.05 =
    // 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor mixInLinearLight(const QColor &from, const QColor &to, double fraction)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    const auto mix = [fraction](double x, double y) {
        return std::clamp(fromLinear(toLinear(x) + (toLinear(y) - toLinear(x)) * fraction), 0.0, 1.0);
    };
    return QColor::fromRgbF(float(mix(a.redF(), b.redF())), float(mix(a.greenF(), b.greenF())),
        float(mix(a.blueF(), b.blueF())), float(a.alphaF() + (b.alphaF() - a.alphaF()) * fraction));
}

QColor mixInSrgb(const QColor &from, const QColor &to, double fraction)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    const auto mix = [fraction](double x, double y) { return float(x + (y - x) * fraction); };
    return QColor::fromRgbF(
        mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()), mix(a.alphaF(), b.alphaF()));
}

QColor readableShade(const QColor &color, const QColor &background, double ratio)
{
    // The end that contrasts more with the background decides the direction. White contrasts 21
    // with black and 1 with white, so shades darken.
    const bool lightBackground = contrastRatio(background, Qt::black) >= contrastRatio(background, Qt::white);
    const QColor end = lightBackground ? QColor(Qt::black) : QColor(Qt::white);
    // Steps of 2 % towards black or white keep the hue and find the shade to within what the eye tells apart.
    constexpr int steps = 50;
    for (int step = 0; step <= steps; ++step) {
        const QColor shade = mixInSrgb(color, end, double(step) / steps);
        if (contrastRatio(shade, background) >= ratio)
            return shade;
    }
    // Step 50 already tried the pure end colour, so this is returned only when even it falls short
    // of the ratio.
    return end;
}

QColor composite(const QColor &over, const QColor &under)
{
    const QColor a = over.toRgb();
    const QColor b = under.toRgb();
    // Mixing under toward over by over's alpha is the source-over blend; the result is then forced
    // opaque.
    QColor result = mixInSrgb(b, a, a.alphaF());
    result.setAlphaF(1);
    return result;
}

} // namespace ostrel
