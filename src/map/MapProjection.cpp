#include "map/MapProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostrel {

namespace {

constexpr double pi = std::numbers::pi;

double degrees(double radians)
{
    return radians * 180.0 / pi;
}

double radians(double degrees)
{
    return degrees * pi / 180.0;
}

// x of a longitude without wrapping, so that a span reaching over +-180 stays one continuous rectangle.
double unwrappedX(double longitude)
{
    return (longitude + 180.0) / 360.0 * MapProjection::worldSize;
}

double projectedY(double latitude)
{
    const double clamped = std::clamp(latitude, -MapProjection::maximumLatitude, MapProjection::maximumLatitude);
    const double phi = radians(clamped);
    return (0.5 - std::log(std::tan(pi / 4.0 + phi / 2.0)) / (2.0 * pi)) * MapProjection::worldSize;
}

double latitudeOf(double y)
{
    const double clamped = std::clamp(y, 0.0, MapProjection::worldSize);
    return degrees(std::atan(std::sinh(pi * (1.0 - 2.0 * clamped / MapProjection::worldSize))));
}

} // namespace

QPointF MapProjection::mapPoint(const QGeoCoordinate &coordinate)
{
    double longitude = coordinate.longitude();
    // 180 is kept as the east edge of the square (x = worldSize) so that a place on the antimeridian keeps
    // its side; anything beyond is brought back into one turn.
    if (longitude < -180.0 || longitude > 180.0) {
        longitude = std::fmod(longitude + 180.0, 360.0);
        if (longitude < 0) {
            longitude += 360.0;
        }
        longitude -= 180.0;
    }
    return {unwrappedX(longitude), projectedY(coordinate.latitude())};
}

QGeoCoordinate MapProjection::coordinate(QPointF mapPoint)
{
    double x = mapPoint.x();
    if (x < 0 || x > worldSize) {
        x = std::fmod(x, worldSize);
        if (x < 0) {
            x += worldSize;
        }
    }
    return {latitudeOf(mapPoint.y()), x / worldSize * 360.0 - 180.0};
}

QRectF MapProjection::mapRect(const Region &region)
{
    const double west = region.center.longitude() - region.longitudeDelta / 2.0;
    const double east = region.center.longitude() + region.longitudeDelta / 2.0;
    const double north = region.center.latitude() + region.latitudeDelta / 2.0;
    const double south = region.center.latitude() - region.latitudeDelta / 2.0;
    return QRectF(QPointF(unwrappedX(west), projectedY(north)), QPointF(unwrappedX(east), projectedY(south)));
}

MapProjection::Region MapProjection::region(const QRectF &mapRect)
{
    Region result;
    const QGeoCoordinate center = coordinate(mapRect.center());
    result.center = center;
    result.latitudeDelta = latitudeOf(mapRect.top()) - latitudeOf(mapRect.bottom());
    result.longitudeDelta = mapRect.width() / worldSize * 360.0;
    return result;
}

double MapProjection::mapPointsPerPixel(double zoom)
{
    return worldSize / (tileSize * std::exp2(zoom));
}

int MapProjection::tileCount(int zoom)
{
    return 1 << std::clamp(zoom, 0, 30);
}

MapProjection::Tile MapProjection::tileAt(const QGeoCoordinate &coordinate, int zoom)
{
    const int z = std::clamp(zoom, 0, 30);
    const int count = tileCount(z);
    const QPointF point = mapPoint(coordinate);
    const double side = worldSize / count;
    // The antimeridian (x = worldSize) is the west edge of tile 0 again; the south edge of the square
    // belongs to the last row.
    const int x = static_cast<int>(std::floor(point.x() / side)) % count;
    const int y = std::clamp(static_cast<int>(std::floor(point.y() / side)), 0, count - 1);
    return {x, y, z};
}

QRectF MapProjection::tileRect(const Tile &tile)
{
    const double side = worldSize / tileCount(tile.z);
    return {tile.x * side, tile.y * side, side, side};
}

MapProjection::View MapProjection::fit(const Region &region, QSizeF viewportPixels, int maxZoom)
{
    const QRectF rect = mapRect(region);
    double zoom = maxZoom;
    if (viewportPixels.width() > 0 && viewportPixels.height() > 0) {
        // At zoom z a pixel covers 2^(20 - z) map points; the rectangle fits where both sides do.
        const double base = std::log2(worldSize / tileSize);
        if (rect.width() > 0) {
            zoom = std::min(zoom, base - std::log2(rect.width() / viewportPixels.width()));
        }
        if (rect.height() > 0) {
            zoom = std::min(zoom, base - std::log2(rect.height() / viewportPixels.height()));
        }
    }
    return {region.center, std::clamp(zoom, 0.0, double(maxZoom))};
}

MapProjection::Region MapProjection::visibleRegion(const View &view, QSizeF viewportPixels)
{
    const double scale = mapPointsPerPixel(view.zoom);
    const QPointF center = mapPoint(view.center);
    const QSizeF size(viewportPixels.width() * scale, viewportPixels.height() * scale);
    Region result = region(QRectF(center - QPointF(size.width() / 2, size.height() / 2), size));
    // The centre stays the one asked for: above the poles' clamp the rectangle's centre would move.
    result.center = view.center;
    return result;
}

} // namespace ostrel
