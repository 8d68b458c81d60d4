#include "platform/ColourContrast.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Reference values of the readability guidelines' formula: the extremes, and the grey that just misses 4.5:1
// on white (#777777 gives 4.48) beside the one that just makes it (#767676 gives 4.54).
TEST(ColourContrast, RatiosMatchTheGuidelinesFormula)
{
    struct Case
    {
        QColor first;
        QColor second;
        double ratio;
    };
    const Case cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {QColor(0xFF, 0x00, 0x00), Qt::black, 5.25},
        {QColor(0x80, 0x00, 0x80), Qt::black, 2.23},
        {QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56), 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first.name().toStdString() + " on " + c.second.name().toStdString());
        EXPECT_NEAR(contrastRatio(c.first, c.second), c.ratio, 0.005);
    }
}

TEST(ColourContrast, LinearLightMixKeepsTheBrightnessOfItsEnds)
{
    const QColor red(0xFF, 0x3B, 0x30);
    const QColor blue(0x00, 0x7A, 0xFF);
    // In linear light the luminance of a mix is the mix of the luminances; in sRGB it sags below both ends.
    const double expected = (relativeLuminance(red) + relativeLuminance(blue)) / 2;
    EXPECT_NEAR(relativeLuminance(mixInLinearLight(red, blue, 0.5)), expected, 0.002);
    EXPECT_LT(relativeLuminance(mixInSrgb(red, blue, 0.5)), std::min(relativeLuminance(red), relativeLuminance(blue)));
    for (const double at : {0.0, 1.0}) {
        EXPECT_EQ(mixInLinearLight(red, blue, at).name(), (at == 0 ? red : blue).name());
        EXPECT_EQ(mixInSrgb(red, blue, at).name(), (at == 0 ? red : blue).name());
    }
}

TEST(ColourContrast, ReadableShadeGoesDeeperOnLightAndPalerOnDark)
{
    const QColor red(0xFF, 0x3B, 0x30);
    const QColor blush = composite(QColor::fromRgbF(1, 0.231F, 0.188F, 0.1F), Qt::white);
    EXPECT_LT(contrastRatio(red, blush), 4.5);
    const QColor deep = readableShade(red, blush, 4.5);
    EXPECT_GE(contrastRatio(deep, blush), 4.5);
    EXPECT_LT(contrastRatio(deep, blush), 5.0) << "no darker than it needs";
    EXPECT_GT(deep.redF(), 4 * deep.greenF()) << "still a red";
    // On a near-black fill the red reads already, and stays as it is.
    const QColor dusk = composite(QColor::fromRgbF(1, 0.231F, 0.188F, 0.1F), Qt::black);
    EXPECT_EQ(readableShade(red, dusk, 4.5), red);
    EXPECT_NEAR(composite(QColor::fromRgbF(0, 0, 0, 0.5F), Qt::white).redF(), 0.5, 0.005);
}

} // namespace
} // namespace ostrel
