#pragma once

#include <QColor>

namespace ostrel {

/// The relative luminance of an opaque sRGB colour, 0 (black) to 1 (white), as the readability
/// guidelines for text define it: the channels are linearised and weighted by the eye's sensitivity.
[[nodiscard]] double relativeLuminance(const QColor &color);

/// The contrast ratio of two opaque colours, 1 (the same luminance) to 21 (black on white). Body text
/// wants at least 4.5, large titles at least 3.
[[nodiscard]] double contrastRatio(const QColor &first, const QColor &second);

/// The colour `fraction` (0 to 1) of the way from `from` to `to`, mixed in linear light as light itself
/// mixes. A gradient drawn between two bright colours dips into a muddy dark band when its colours are
/// mixed in sRGB; this mix keeps the band as bright as its ends.
[[nodiscard]] QColor mixInLinearLight(const QColor &from, const QColor &to, double fraction);

/// The colour `fraction` of the way from `from` to `to`, mixed channel by channel in sRGB: what Qt Quick's
/// gradients draw between two stops.
[[nodiscard]] QColor mixInSrgb(const QColor &from, const QColor &to, double fraction);

/// `color` made darker on a light `background`, or lighter on a dark one, by the least steps that bring it to
/// `ratio` against the background (or as far as black or white go). The platform's red reads at only 3.6:1 on
/// white; its shade for text there is a deeper red.
[[nodiscard]] QColor readableShade(const QColor &color, const QColor &background, double ratio);

/// The opaque colour that `over` (with its opacity) drawn on the opaque `under` gives, blended in sRGB as Qt
/// Quick blends.
[[nodiscard]] QColor composite(const QColor &over, const QColor &under);

} // namespace ostrel
