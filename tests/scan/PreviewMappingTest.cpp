#include "scan/camera/PreviewMapping.h"

#include "scan/camera/PreviewGeometry.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

void expectNear(const QRectF &actual, const QRectF &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

TEST(PreviewMappingTest, FrameBoxesLandWhereThePreviewDrawsThem)
{
    struct Case
    {
        const char *what;
        QSizeF frame;
        QSizeF preview;
        Qt::AspectRatioMode mode;
        QRectF drawn; ///< the whole frame, in preview coordinates
        QRectF visible; ///< the part of the frame shown, normalised
        QRectF box; ///< normalised, in the frame
        QRectF boxInPreview;
    };
    const Case cases[] = {
        // A wide frame filling a square preview: the sides are cut off, a quarter each.
        {"wide frame cropped to a square", {200, 100}, {100, 100}, Qt::KeepAspectRatioByExpanding, {-50, 0, 200, 100},
            {0.25, 0, 0.5, 1}, {0.25, 0, 0.5, 1}, {0, 0, 100, 100}},
        // A box in the cut-off part lies outside the preview, unclipped.
        {"box in the cropped part", {200, 100}, {100, 100}, Qt::KeepAspectRatioByExpanding, {-50, 0, 200, 100},
            {0.25, 0, 0.5, 1}, {0, 0, 0.1, 0.1}, {-50, 0, 20, 10}},
        // A landscape camera on a portrait screen: scaled up twice, three quarters cut off.
        {"landscape frame on a portrait preview", {1920, 1080}, {540, 1080}, Qt::KeepAspectRatioByExpanding,
            {-690, 0, 1920, 1080}, {0.359375, 0, 0.28125, 1}, {0.5, 0.25, 0.1, 0.5}, {270, 270, 192, 540}},
        {"portrait frame on a landscape preview", {100, 200}, {400, 100}, Qt::KeepAspectRatioByExpanding,
            {0, -350, 400, 800}, {0, 0.4375, 1, 0.125}, {0, 0.5, 1, 0.1}, {0, 50, 400, 80}},
        {"same shape, only scaled", {640, 480}, {320, 240}, Qt::KeepAspectRatioByExpanding, {0, 0, 320, 240},
            {0, 0, 1, 1}, {0.5, 0.5, 0.5, 0.5}, {160, 120, 160, 120}},
        // Fitting shows everything, with bars above and below.
        {"wide frame fitted", {200, 100}, {100, 100}, Qt::KeepAspectRatio, {0, 25, 100, 50}, {0, 0, 1, 1}, {0, 0, 1, 1},
            {0, 25, 100, 50}},
        {"wide frame stretched", {200, 100}, {100, 100}, Qt::IgnoreAspectRatio, {0, 0, 100, 100}, {0, 0, 1, 1},
            {0.5, 0.5, 0.5, 0.5}, {50, 50, 50, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PreviewMapping mapping(c.frame, c.preview, c.mode);
        ASSERT_TRUE(mapping.isValid());
        expectNear(mapping.drawnFrameRect(), c.drawn);
        expectNear(mapping.visibleFrameRect(), c.visible);
        expectNear(mapping.toPreview(c.box), c.boxInPreview);
        // A region marked on the preview reads back as the same part of the frame.
        expectNear(mapping.toFrame(c.boxInPreview), c.box);
    }
}

TEST(PreviewMappingTest, NoFrameOrNoPreviewMapsNothing)
{
    for (const auto &[frame, preview] : {std::pair {QSizeF(), QSizeF(100, 100)}, std::pair {QSizeF(640, 480), QSizeF()},
             std::pair {QSizeF(0, 480), QSizeF(100, 100)}}) {
        const PreviewMapping mapping(frame, preview, Qt::KeepAspectRatioByExpanding);
        EXPECT_FALSE(mapping.isValid());
        EXPECT_TRUE(mapping.toPreview({0, 0, 1, 1}).isEmpty());
        EXPECT_TRUE(mapping.toFrame({0, 0, 10, 10}).isEmpty());
        EXPECT_TRUE(mapping.visibleFrameRect().isEmpty());
    }
}

TEST(PreviewMappingTest, PreviewGeometryFollowsTheFrameThePreviewAndItsFillMode)
{
    PreviewGeometry geometry;
    int changes = 0;
    QObject::connect(&geometry, &PreviewGeometry::geometryChanged, [&] { ++changes; });
    EXPECT_EQ(geometry.fillMode(), int(Qt::KeepAspectRatioByExpanding)) << "a camera fills its screen";
    geometry.setPreviewSize({100, 100});
    EXPECT_TRUE(geometry.toPreview({0, 0, 1, 1}).isEmpty()) << "no frame yet";
    geometry.setFrameSize({200, 100});
    expectNear(geometry.toPreview({0.25, 0, 0.5, 1}), {0, 0, 100, 100});
    geometry.setFillMode(Qt::KeepAspectRatio);
    expectNear(geometry.visibleFrameRect(), {0, 0, 1, 1});
    expectNear(geometry.toFrame({0, 25, 100, 50}), {0, 0, 1, 1});
    EXPECT_EQ(changes, 3);
}

} // namespace
} // namespace ostrel
