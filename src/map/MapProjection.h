#pragma once

#include <QGeoCoordinate>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace ostrel {

/// Web Mercator, the projection of XYZ raster tiles, in "map points": the whole world is a square of
/// 2^28 points a side with the origin at its north-west corner (x grows eastwards, y southwards). That is
/// the scale of the phone platform's own map points, so a size given in map points (the 0.1 point square
/// the place search puts around each place) means the same here. At zoom z the world is 256 * 2^z pixels
/// wide, so one pixel covers 2^(20 - z) map points.
///
/// Latitudes beyond +-maximumLatitude have no point on the square and are clamped to it; longitudes wrap.
class MapProjection
{
public:
    /// Side of the world square in map points.
    static constexpr double worldSize = 268'435'456.0; // 2^28
    /// Side of a tile in pixels.
    static constexpr int tileSize = 256;
    /// Deepest zoom the default tile service (OpenStreetMap) serves. Regions are never fitted deeper than
    /// this: a span of zero would otherwise ask for tiles that do not exist.
    static constexpr int maximumZoom = 19;
    /// The latitude at which the projected square ends, atan(sinh(pi)) in degrees.
    static constexpr double maximumLatitude = 85.05112877980659;

    /// A region: a centre and the span around it in degrees.
    struct Region
    {
        QGeoCoordinate center;
        double latitudeDelta = 0;
        double longitudeDelta = 0;
    };

    /// One tile of the XYZ scheme: 2^z by 2^z tiles at zoom z, (0, 0) in the north-west.
    struct Tile
    {
        int x = 0;
        int y = 0;
        int z = 0;
        friend bool operator==(const Tile &, const Tile &) = default;
    };

    /// Where a region is shown in a viewport: its centre and a zoom level (fractional; the tiles drawn are
    /// those of the nearest whole level, scaled).
    struct View
    {
        QGeoCoordinate center;
        double zoom = 0;
    };

    /// The map point of a coordinate; latitude clamped to +-maximumLatitude, so y lies in [0, worldSize];
    /// x lies in [0, worldSize], longitude 180 being the east edge (the same meridian as x = 0).
    [[nodiscard]] static QPointF mapPoint(const QGeoCoordinate &coordinate);
    /// The coordinate of a map point; x outside the square wraps, y is clamped to it.
    [[nodiscard]] static QGeoCoordinate coordinate(QPointF mapPoint);

    /// The smallest map rectangle holding a region (its corners projected).
    [[nodiscard]] static QRectF mapRect(const Region &region);
    /// The region of a map rectangle: centre at the rectangle's centre point, latitude span between its
    /// top and bottom edges, longitude span in proportion to its width.
    [[nodiscard]] static Region region(const QRectF &mapRect);

    /// Map points per pixel at a zoom level.
    [[nodiscard]] static double mapPointsPerPixel(double zoom);
    /// Number of tiles along one side at a whole zoom level.
    [[nodiscard]] static int tileCount(int zoom);
    /// The tile holding a coordinate at a whole zoom level (clamped to [0, 30]); the antimeridian
    /// belongs to column 0.
    [[nodiscard]] static Tile tileAt(const QGeoCoordinate &coordinate, int zoom);
    /// The map rectangle a tile covers.
    [[nodiscard]] static QRectF tileRect(const Tile &tile);

    /// The centre and zoom that show all of `region` in a viewport of `viewportPixels`, at most
    /// `maxZoom` deep and at least zoom 0. An empty region (one point) gives `maxZoom`.
    [[nodiscard]] static View fit(const Region &region, QSizeF viewportPixels, int maxZoom = maximumZoom);
    /// The region a viewport of `viewportPixels` shows at a centre and zoom.
    [[nodiscard]] static Region visibleRegion(const View &view, QSizeF viewportPixels);
};

} // namespace ostrel
