#pragma once

#include "platform/Icons.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QQuickImageProvider>

namespace ostrel {

/// Draws the bundled symbol SVGs in a given colour for "image://symbol/<name>/<aarrggbb>".
///
/// Qt 6.4's Image cannot tint an SVG and Qt Quick has no colour effect without Qt5Compat, so
/// the colour is written into the SVG before it is rendered (QSvgRenderer). The image is drawn at
/// the requested size, 24 × 24 (the set's design grid) when none is requested.
class IconImageProvider : public QQuickImageProvider
{
public:
    IconImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    /// The SVG `svg` rewritten to draw in `color` with `style`: the set's "currentColor" strokes
    /// become `color`; Filled also fills every shape; Badge fills the shape at `badgeShapeIndex`
    /// (counted over the root's child elements) and strokes the others white.
    [[nodiscard]] static QByteArray recolour(
        const QByteArray &svg, const QColor &color, Icons::Style style, int badgeShapeIndex);
};

} // namespace ostrel
