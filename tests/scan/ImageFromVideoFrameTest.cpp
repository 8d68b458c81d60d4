/*
 * Checks imageFromVideoFrame against frames that videoFrameFromImage wraps around a small pattern
 * picture. A parameterised suite runs all eight pairs of rotation angle and mirroring, and
 * requires the result to equal what QVideoFrame::toImage gives for a twin frame with the same
 * settings. The other tests check three things: an unturned frame is read in place and stays
 * mapped only while the picture lives, writing into the picture leaves the frame as it was, and an
 * NV12 frame is converted and turned while a null frame gives a null image.
 */
#include "scan/camera/ImageFromVideoFrame.h"

#include "scan/camera/VideoFrameFromImage.h"

#include <QVideoFrameFormat>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

namespace ostrel {
namespace {

/// Every pixel of its own colour, so a picture turned or mirrored the wrong way differs somewhere.
QImage patternPicture()
{
    // Five by three, not square, so a quarter turn must also swap the size to 3 by 5.
    QImage image(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Red steps with x and green with y, and all stay below 255: pixel (4, 2) is qRgb(160,
        // 120, 60).
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(40 * x, 60 * y, 10 * (x + y)));
    }
    return image;
}

// Both sides are brought to one format so that pictures read in different pixel formats are
// compared by their pixels.
QImage comparable(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

struct Turn
{
    QVideoFrame::RotationAngle angle;
    bool mirrored;

    // GoogleTest uses this to name a case in its output, e.g. "90 degrees, mirrored".
    friend void PrintTo(const Turn &turn, std::ostream *out)
    {
        *out << int(turn.angle) << " degrees" << (turn.mirrored ? ", mirrored" : "");
    }
};

class ImageFromVideoFrameTurnTest : public ::testing::TestWithParam<Turn>
{ };

TEST_P(ImageFromVideoFrameTurnTest, ShowsTheFrameAsToImageDoes)
{
    QVideoFrame frame = videoFrameFromImage(patternPicture());
    frame.setRotationAngle(GetParam().angle);
    frame.setMirrored(GetParam().mirrored);
    // A frame of its own for toImage(), which keeps its result inside the frame.
    QVideoFrame reference = videoFrameFromImage(patternPicture());
    reference.setRotationAngle(GetParam().angle);
    reference.setMirrored(GetParam().mirrored);

    const QImage image = imageFromVideoFrame(frame);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(comparable(image), comparable(reference.toImage()));
}

// Four angles, each with and without mirroring.
INSTANTIATE_TEST_SUITE_P(EveryTurn, ImageFromVideoFrameTurnTest,
    ::testing::Values(Turn {QVideoFrame::Rotation0, false}, Turn {QVideoFrame::Rotation0, true},
        Turn {QVideoFrame::Rotation90, false}, Turn {QVideoFrame::Rotation90, true},
        Turn {QVideoFrame::Rotation180, false}, Turn {QVideoFrame::Rotation180, true},
        Turn {QVideoFrame::Rotation270, false}, Turn {QVideoFrame::Rotation270, true}));

TEST(ImageFromVideoFrameTest, ReadsAnUnturnedFrameInPlaceAndUnmapsItWhenThePictureGoes)
{
    const QVideoFrame frame = videoFrameFromImage(patternPicture());
    {
        const QImage image = imageFromVideoFrame(frame);
        ASSERT_FALSE(image.isNull());
        // A copy of the frame shares its pixels, so mapping it yields the address the picture must
        // point at.
        QVideoFrame view = frame;
        ASSERT_TRUE(view.map(QVideoFrame::ReadOnly));
        // The camera's own pixels: a frame held by the camera, a preview and a worker is one frame in memory.
        EXPECT_EQ(image.constBits(), view.bits(0));
        view.unmap();
        // The picture holds a mapping of its own, so unmapping the copy must leave the frame
        // mapped.
        EXPECT_TRUE(frame.isMapped());
    }
    // Once the picture is gone, no mapping may remain.
    EXPECT_FALSE(frame.isMapped());
}

TEST(ImageFromVideoFrameTest, AWorkerWritingIntoItsPictureNeverChangesTheFrame)
{
    const QVideoFrame frame = videoFrameFromImage(patternPicture());
    QImage image = imageFromVideoFrame(frame);
    // A fresh reading must still show the pattern, so the fill must not have reached the frame's
    // pixels.
    image.fill(Qt::black);
    EXPECT_EQ(comparable(imageFromVideoFrame(frame)), comparable(patternPicture()));
}

TEST(ImageFromVideoFrameTest, ConvertsACameraFormatAndGivesNothingForNoFrame)
{
    // NV12 keeps luma in plane 0 and interleaved chroma in plane 1. Luma 200 with neutral chroma
    // 128 is a grey of about 200, and the tolerance of 40 leaves room for the conversion's range
    // and matrix.
    QVideoFrame frame(QVideoFrameFormat(QSize(8, 6), QVideoFrameFormat::Format_NV12));
    ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
    std::memset(frame.bits(0), 200, size_t(frame.mappedBytes(0)));
    std::memset(frame.bits(1), 128, size_t(frame.mappedBytes(1)));
    frame.unmap();
    frame.setRotationAngle(QVideoFrame::Rotation90);

    const QImage image = imageFromVideoFrame(frame);
    // The 90-degree turn makes the 8 by 6 frame 6 by 8.
    ASSERT_EQ(image.size(), QSize(6, 8));
    EXPECT_NEAR(qGray(image.pixel(3, 4)), 200, 40);
    EXPECT_TRUE(imageFromVideoFrame(QVideoFrame()).isNull());
}

} // namespace
} // namespace ostrel
