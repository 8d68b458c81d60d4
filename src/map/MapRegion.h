#pragma once

#include <QList>
#include <QPointF>

#include <optional>

namespace ostrel {

/// A visible map area: centre and span, all in degrees (latitude, longitude).
struct MapRegion
{
    double centerLatitude = 37.7749;
    double centerLongitude = -122.4194;
    double latitudeDelta = 0.05;
    double longitudeDelta = 0.05;

    /// The area shown before any location is known.
    [[nodiscard]] static MapRegion initial() { return {}; }
    /// The user-centred area of a new search run: 0.05 degrees each way.
    [[nodiscard]] static MapRegion around(double latitude, double longitude)
    {
        return {latitude, longitude, userSpan, userSpan};
    }

    /// The region that holds every coordinate (x = longitude, y = latitude) with a margin: each becomes a
    /// square of placeSide map points with the coordinate at its corner, their union is widened to at least
    /// minimumSide() on each axis (so one place never asks the tiles for more than
    /// MapProjection::maximumZoom),
    /// then both deltas grow by enlargement. nullopt for no coordinates.
    [[nodiscard]] static std::optional<MapRegion> fitting(const QList<QPointF> &coordinates);

    /// The smallest side of a fitted region, in map points (MapProjection's): what a view of
    /// referenceViewPixels shows at MapProjection::maximumZoom.
    [[nodiscard]] static double minimumSide();

    /// The view width the smallest fitted region is sized for; a wider view shows the same region deeper, so
    /// the map view still clamps its own zoom.
    static constexpr double referenceViewPixels = 1024.0;

    static constexpr double userSpan = 0.05;
    static constexpr double placeSide = 0.1;
    static constexpr double enlargement = 1.2;

    friend bool operator==(const MapRegion &, const MapRegion &) = default;
};

} // namespace ostrel
