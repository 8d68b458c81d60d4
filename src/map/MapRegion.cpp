/*
 * Turns a set of places into a map region. Each place's square is projected and united in map
 * points, widened to a minimum side, then converted back to degrees and enlarged.
 */
#include "map/MapRegion.h"

#include "map/MapProjection.h"

#include <QRectF>

namespace ostrel {

double MapRegion::minimumSide()
{
    // Example: at zoom 19 a pixel covers 2^(20 - 19) = 2 map points, so the minimum side is 2 *
    // 1024 = 2048 map points.
    return MapProjection::mapPointsPerPixel(MapProjection::maximumZoom) * referenceViewPixels;
}

std::optional<MapRegion> MapRegion::fitting(const QList<QPointF> &coordinates)
{
    if (coordinates.isEmpty())
        return std::nullopt;
    QRectF rect;
    for (const QPointF &coordinate : coordinates) {
        // The place is the square's corner, not its centre.
        const QRectF square(
            MapProjection::mapPoint(QGeoCoordinate(coordinate.y(), coordinate.x())), QSizeF(placeSide, placeSide));
        rect = rect.isNull() ? square : rect.united(square);
    }
    const double side = minimumSide();
    // Each axis grows by equal amounts on both sides, so the rectangle's centre stays where it
    // was.
    if (rect.width() < side)
        rect.adjust(-(side - rect.width()) / 2, 0, (side - rect.width()) / 2, 0);
    if (rect.height() < side)
        rect.adjust(0, -(side - rect.height()) / 2, 0, (side - rect.height()) / 2);

    const MapProjection::Region fitted = MapProjection::region(rect);
    return MapRegion {fitted.center.latitude(), fitted.center.longitude(), fitted.latitudeDelta * enlargement,
        fitted.longitudeDelta * enlargement};
}

} // namespace ostrel
