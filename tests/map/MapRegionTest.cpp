/*
 * Tests MapRegion's fixed regions and its fitting of a region around a list of places. Each result
 * is checked by projecting it through MapProjection into a rectangle of map points. Places are
 * QPointF values with longitude in x and latitude in y, so every check swaps them when it builds a
 * QGeoCoordinate. The general fitting cases check that every place is held, that both spans are
 * positive and that the zoom needed to show the region stays within the deepest level; the last
 * two tests pin the exact size and centre of the fitted span.
 */
#include "map/MapRegion.h"
#include "map/MapProjection.h"

#include <QSizeF>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

struct FitCase
{
    const char *why;
    QList<QPointF> places; // x = longitude, y = latitude
};

// Whether a coordinate lies inside a region (its projected rectangle), with a tolerance of a map point.
bool contains(const MapRegion &region, const QPointF &place)
{
    // The one-point margin on every side lets a place on the rectangle's edge still count when
    // rounding through degrees puts it a hair outside.
    const QRectF rect = MapProjection::mapRect(
        {QGeoCoordinate(region.centerLatitude, region.centerLongitude), region.latitudeDelta, region.longitudeDelta});
    const QPointF point = MapProjection::mapPoint(QGeoCoordinate(place.y(), place.x()));
    return rect.adjusted(-1, -1, 1, 1).contains(point);
}

TEST(MapRegionTest, NoPlacesGiveNoRegion)
{
    // An empty list yields std::nullopt, not a region of zero size.
    EXPECT_FALSE(MapRegion::fitting({}));
}

TEST(MapRegionTest, InitialAndUserCentredRegions)
{
    // Both regions share the 0.05 degree span; only the centre differs.
    EXPECT_EQ(MapRegion::initial(), (MapRegion {37.7749, -122.4194, 0.05, 0.05}));
    EXPECT_EQ(MapRegion::around(48.85, 2.35), (MapRegion {48.85, 2.35, 0.05, 0.05}));
}

TEST(MapRegionTest, FittedRegionHoldsEveryPlaceAndNeverAsksBeyondTheDeepestZoom)
{
    const FitCase cases[] = {
        {"one place", {{4.8952, 52.3702}}},
        {"three places at one coordinate", {{4.8952, 52.3702}, {4.8952, 52.3702}, {4.8952, 52.3702}}},
        {"two places a few metres apart", {{13.4050, 52.5200}, {13.40505, 52.52002}}},
        {"a city's worth", {{2.3522, 48.8566}, {2.2945, 48.8584}, {2.3499, 48.8530}, {2.3900, 48.8400}}},
        {"southern hemisphere, west of Greenwich", {{-58.3816, -34.6037}, {-58.3700, -34.6100}}},
        {"near the equator and the antimeridian's neighbour", {{179.9, 0.01}, {179.95, -0.01}}},
    };
    for (const FitCase &c : cases) {
        SCOPED_TRACE(c.why);
        const std::optional<MapRegion> region = MapRegion::fitting(c.places);
        ASSERT_TRUE(region);
        for (const QPointF &place : c.places)
            EXPECT_TRUE(contains(*region, place)) << place.x() << "," << place.y();
        const MapProjection::View view
            = MapProjection::fit({QGeoCoordinate(region->centerLatitude, region->centerLongitude),
                                     region->latitudeDelta, region->longitudeDelta},
                QSizeF(MapRegion::referenceViewPixels, MapRegion::referenceViewPixels), 30);
        EXPECT_LE(view.zoom, MapProjection::maximumZoom + 1e-9);
        EXPECT_GT(region->latitudeDelta, 0);
        EXPECT_GT(region->longitudeDelta, 0);
    }
}

TEST(MapRegionTest, WideSpreadKeepsTheCornerSquaresAndTheEnlargement)
{
    // Far apart places: the minimum side plays no part, so the span is the squares' union enlarged by 1.2.
    const QPointF west(2.0, 48.0);
    const QPointF east(3.0, 49.0);
    const std::optional<MapRegion> region = MapRegion::fitting({west, east});
    ASSERT_TRUE(region);
    const QPointF a = MapProjection::mapPoint(QGeoCoordinate(west.y(), west.x()));
    const QPointF b = MapProjection::mapPoint(QGeoCoordinate(east.y(), east.x()));
    // Each place's square starts at its map point, its north-west corner, and runs east and south.
    const QRectF expected
        = QRectF(a, QSizeF(MapRegion::placeSide, MapRegion::placeSide)).united(QRectF(b, QSizeF(0.1, 0.1)));
    const MapProjection::Region plain = MapProjection::region(expected);
    EXPECT_NEAR(region->centerLatitude, plain.center.latitude(), 1e-9);
    EXPECT_NEAR(region->centerLongitude, plain.center.longitude(), 1e-9);
    // The 1.2 enlargement multiplies both spans and leaves the centre where it was.
    EXPECT_NEAR(region->latitudeDelta, plain.latitudeDelta * 1.2, 1e-9);
    EXPECT_NEAR(region->longitudeDelta, plain.longitudeDelta * 1.2, 1e-9);
}

TEST(MapRegionTest, OnePlaceIsCentredInASpanOfTheMinimumSide)
{
    const QPointF place(4.8952, 52.3702);
    const std::optional<MapRegion> region = MapRegion::fitting({place});
    ASSERT_TRUE(region);
    const QPointF corner = MapProjection::mapPoint(QGeoCoordinate(place.y(), place.x()));
    // The region is centred on the place's square, not on the place: half of a 0.1 side is 0.05
    // east and south of the corner.
    const QGeoCoordinate squareCentre = MapProjection::coordinate(corner + QPointF(0.05, 0.05));
    EXPECT_NEAR(region->centerLatitude, squareCentre.latitude(), 1e-9);
    EXPECT_NEAR(region->centerLongitude, squareCentre.longitude(), 1e-9);
    const QRectF rect = MapProjection::mapRect({QGeoCoordinate(region->centerLatitude, region->centerLongitude),
        region->latitudeDelta, region->longitudeDelta});
    EXPECT_NEAR(rect.width(), MapRegion::minimumSide() * 1.2, 1e-3);
    // The height is converted through degrees of latitude, which the Mercator projection maps to
    // points non-linearly, so it gets a whole map point of tolerance.
    EXPECT_NEAR(rect.height(), MapRegion::minimumSide() * 1.2, 1.0);
}

} // namespace
} // namespace ostrel
