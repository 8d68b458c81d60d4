#include "map/MapProjection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel {
namespace {

using Tile = MapProjection::Tile;

struct TileCase
{
    const char *name;
    double latitude;
    double longitude;
    int zoom;
    Tile expected;
};

class TileAtTest : public ::testing::TestWithParam<TileCase>
{ };

TEST_P(TileAtTest, FindsTheTileHoldingACoordinate)
{
    const TileCase &c = GetParam();
    const Tile tile = MapProjection::tileAt(QGeoCoordinate(c.latitude, c.longitude), c.zoom);
    EXPECT_EQ(tile.x, c.expected.x);
    EXPECT_EQ(tile.y, c.expected.y);
    EXPECT_EQ(tile.z, c.expected.z);
}

constexpr int maxZ = MapProjection::maximumZoom;
constexpr int lastAtMax = (1 << maxZ) - 1;

INSTANTIATE_TEST_SUITE_P(Bounds, TileAtTest,
    ::testing::Values(
        // Zoom 0 is one tile whatever the place.
        TileCase {"zoom0_north", 80.0, -170.0, 0, {0, 0, 0}}, TileCase {"zoom0_south", -80.0, 170.0, 0, {0, 0, 0}},
        // The well-known tile of central London at zoom 10 and Berlin at zoom 12.
        TileCase {"london_z10", 51.5074, -0.1278, 10, {511, 340, 10}},
        TileCase {"berlin_z12", 52.52, 13.405, 12, {2200, 1343, 12}},
        // The corners of the world at the deepest level.
        TileCase {"max_north_west", 85.0511, -180.0, maxZ, {0, 0, maxZ}},
        TileCase {"max_south_east_edge", -85.0511, 179.9999999, maxZ, {lastAtMax, lastAtMax, maxZ}},
        // Beyond the square's latitude the poles are clamped to its first and last rows.
        TileCase {"north_pole_clamped", 90.0, 0.0, maxZ, {1 << (maxZ - 1), 0, maxZ}},
        TileCase {"south_pole_clamped", -90.0, 0.0, 5, {16, 31, 5}},
        // The antimeridian: +180 is the same line as -180, the west edge of column 0; just west of it is the
        // last column.
        TileCase {"antimeridian_east", 0.0, 180.0, 3, {0, 4, 3}},
        TileCase {"antimeridian_west", 0.0, -180.0, 3, {0, 4, 3}},
        TileCase {"just_west_of_antimeridian", 0.0, 179.99, 3, {7, 4, 3}},
        TileCase {"just_east_of_antimeridian", 0.0, -179.99, 3, {0, 4, 3}}),
    [](const ::testing::TestParamInfo<TileCase> &info) { return std::string(info.param.name); });

TEST(MapProjectionTest, WorldSquareIsTheMapPointScale)
{
    // The corners and the centre of the square: north-west (0, 0), the equator at Greenwich the middle.
    const QPointF northWest = MapProjection::mapPoint(QGeoCoordinate(MapProjection::maximumLatitude, -180.0));
    EXPECT_NEAR(northWest.x(), 0.0, 1e-6);
    EXPECT_NEAR(northWest.y(), 0.0, 1e-3);
    const QPointF middle = MapProjection::mapPoint(QGeoCoordinate(0.0, 0.0));
    EXPECT_DOUBLE_EQ(middle.x(), MapProjection::worldSize / 2);
    EXPECT_NEAR(middle.y(), MapProjection::worldSize / 2, 1e-6);
    // One pixel is one map point at zoom 20, 2^20 at zoom 0.
    EXPECT_DOUBLE_EQ(MapProjection::mapPointsPerPixel(20), 1.0);
    EXPECT_DOUBLE_EQ(MapProjection::mapPointsPerPixel(0), 1048576.0);
    // Poles beyond the square are clamped, not mirrored or NaN.
    EXPECT_DOUBLE_EQ(
        MapProjection::mapPoint(QGeoCoordinate(90.0, 0.0)).y(), MapProjection::mapPoint(QGeoCoordinate(89.0, 0.0)).y());
    EXPECT_NEAR(MapProjection::mapPoint(QGeoCoordinate(-90.0, 0.0)).y(), MapProjection::worldSize, 1e-3);
}

TEST(MapProjectionTest, CoordinatesSurviveARoundTrip)
{
    const QGeoCoordinate places[] = {{37.7749, -122.4194}, {-33.8688, 151.2093}, {64.1466, -21.9426}, {0.0, 0.0},
        {-85.0, 179.5}, {85.0, -179.5}, {52.0, 4.3}};
    for (const QGeoCoordinate &place : places) {
        const QGeoCoordinate back = MapProjection::coordinate(MapProjection::mapPoint(place));
        EXPECT_NEAR(back.latitude(), place.latitude(), 1e-9) << place.toString().toStdString();
        EXPECT_NEAR(back.longitude(), place.longitude(), 1e-9) << place.toString().toStdString();
    }
    // A map point panned past the antimeridian (a quarter turn east of it, or west) is the same place.
    const double w = MapProjection::worldSize;
    EXPECT_NEAR(MapProjection::coordinate(QPointF(1.25 * w, w / 2)).longitude(), -90.0, 1e-9);
    EXPECT_NEAR(MapProjection::coordinate(QPointF(-0.25 * w, w / 2)).longitude(), 90.0, 1e-9);
}

TEST(MapProjectionTest, RegionsSurviveARoundTripThroughMapRectangles)
{
    const MapProjection::Region regions[]
        = {{{37.7749, -122.4194}, 0.05, 0.05}, {{52.37, 4.89}, 1.5, 3.0}, {{-41.0, 174.0}, 20.0, 40.0}};
    for (const MapProjection::Region &region : regions) {
        const MapProjection::Region back = MapProjection::region(MapProjection::mapRect(region));
        // The rectangle's centre is the mercator middle, a little off the centre in degrees for tall spans.
        EXPECT_NEAR(back.center.longitude(), region.center.longitude(), 1e-9);
        EXPECT_NEAR(back.center.latitude(), region.center.latitude(), region.latitudeDelta * 0.05);
        EXPECT_NEAR(back.latitudeDelta, region.latitudeDelta, 1e-9);
        EXPECT_NEAR(back.longitudeDelta, region.longitudeDelta, 1e-9);
    }
}

TEST(MapProjectionTest, ATenthOfAMapPointSquareIsATinyRegion)
{
    // What the place search puts around a single place: a 0.1 point square at the place's map point.
    const QPointF point = MapProjection::mapPoint(QGeoCoordinate(37.7749, -122.4194));
    const MapProjection::Region region = MapProjection::region(QRectF(point, QSizeF(0.1, 0.1)));
    EXPECT_NEAR(region.longitudeDelta, 0.1 / MapProjection::worldSize * 360.0, 1e-15);
    EXPECT_GT(region.latitudeDelta, 0.0);
    EXPECT_LT(region.latitudeDelta, 2e-7);
    EXPECT_NEAR(region.center.latitude(), 37.7749, 1e-6);
}

struct FitCase
{
    const char *name;
    MapProjection::Region region;
    QSizeF viewport;
    int maxZoom;
    double expectedZoom;
};

class FitTest : public ::testing::TestWithParam<FitCase>
{ };

TEST_P(FitTest, ShowsTheWholeRegionAtTheDeepestZoomAllowed)
{
    const FitCase &c = GetParam();
    const MapProjection::View view = MapProjection::fit(c.region, c.viewport, c.maxZoom);
    EXPECT_NEAR(view.zoom, c.expectedZoom, 1e-6);
    EXPECT_EQ(view.center, c.region.center);
    if (view.zoom < c.maxZoom && view.zoom > 0) {
        // What the viewport shows then holds the region, touching it on one side.
        const MapProjection::Region shown = MapProjection::visibleRegion(view, c.viewport);
        EXPECT_GE(shown.longitudeDelta + 1e-9, c.region.longitudeDelta);
        EXPECT_GE(shown.latitudeDelta + 1e-9, c.region.latitudeDelta);
        const bool touches = std::abs(shown.longitudeDelta - c.region.longitudeDelta) < 1e-6
            || std::abs(shown.latitudeDelta - c.region.latitudeDelta) < 1e-6;
        EXPECT_TRUE(touches);
    }
}

INSTANTIATE_TEST_SUITE_P(Viewports, FitTest,
    ::testing::Values(
        // The whole world in one 256 pixel tile is zoom 0; in 512 pixels, zoom 1.
        FitCase {"world_in_one_tile", {{0.0, 0.0}, 2 * MapProjection::maximumLatitude, 360.0}, {256, 256}, 19, 0.0},
        FitCase {"world_in_two_tiles", {{0.0, 0.0}, 2 * MapProjection::maximumLatitude, 360.0}, {512, 512}, 19, 1.0},
        // A world wider than the viewport still stops at zoom 0.
        FitCase {"more_than_world", {{0.0, 0.0}, 170.0, 360.0}, {100, 100}, 19, 0.0},
        // 360/2^10 degrees of longitude in 256 pixels is zoom 10 (the width decides on a tall phone).
        FitCase {"width_decides", {{0.0, 0.0}, 0.0001, 360.0 / 1024}, {256, 844}, 19, 10.0},
        // The phone viewport of the map screen around a city.
        FitCase {"city_on_phone", {{37.7749, -122.4194}, 0.05, 0.05}, {390, 844}, 19,
            20.0 - std::log2(0.05 / 360.0 * MapProjection::worldSize / 390.0)},
        // One place (a span of zero) and places sharing a coordinate: never deeper than the tiles go.
        FitCase {"single_point", {{37.7749, -122.4194}, 0.0, 0.0}, {390, 844}, 19, 19.0},
        FitCase {"tenth_of_a_point", {{37.7749, -122.4194}, 1e-7, 1e-7}, {390, 844}, 19, 19.0},
        FitCase {"source_with_lower_maximum", {{37.7749, -122.4194}, 0.0, 0.0}, {390, 844}, 16, 16.0}),
    [](const ::testing::TestParamInfo<FitCase> &info) { return std::string(info.param.name); });

TEST(MapProjectionTest, VisibleRegionOfAPhoneAtAKnownZoom)
{
    // At zoom 12 a 390 pixel wide viewport shows 390 * 2^8 map points.
    const MapProjection::Region shown
        = MapProjection::visibleRegion({QGeoCoordinate(0.0, 10.0), 12.0}, QSizeF(390, 844));
    EXPECT_NEAR(shown.longitudeDelta, 390.0 * 256.0 / MapProjection::worldSize * 360.0, 1e-12);
    EXPECT_EQ(shown.center, QGeoCoordinate(0.0, 10.0));
    // Near the equator the latitude span is close to the longitude span in the same ratio as the pixels.
    EXPECT_NEAR(shown.latitudeDelta / shown.longitudeDelta, 844.0 / 390.0, 1e-3);
}

TEST(MapProjectionTest, TileRectanglesTileTheWorld)
{
    const QRectF first = MapProjection::tileRect({0, 0, 2});
    const QRectF last = MapProjection::tileRect({3, 3, 2});
    EXPECT_EQ(first, QRectF(0, 0, MapProjection::worldSize / 4, MapProjection::worldSize / 4));
    EXPECT_DOUBLE_EQ(last.right(), MapProjection::worldSize);
    EXPECT_DOUBLE_EQ(last.bottom(), MapProjection::worldSize);
    // Every coordinate's tile rectangle holds its map point.
    const QGeoCoordinate place(48.8566, 2.3522);
    for (int z = 0; z <= MapProjection::maximumZoom; ++z) {
        EXPECT_TRUE(MapProjection::tileRect(MapProjection::tileAt(place, z)).contains(MapProjection::mapPoint(place)))
            << z;
    }
}

} // namespace
} // namespace ostrel
