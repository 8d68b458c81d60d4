/*
 * Checks the colours the scan tab takes from each gradient theme. The four light gradients get
 * black text and the black gradient gets white text. The fill and stroke tints keep the text's
 * exact RGB and change only their alpha, which is a little stronger on black.
 */
#include "scan/tab/ScanTabColors.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

struct ColorCase
{
    GradientColor theme;
    QColor text;
    float fillAlpha;
    float strokeAlpha;
};

TEST(ScanTabColorsTest, WhiteOnTheDarkGradientBlackOnTheLightOnes)
{
    const ColorCase cases[] = {
        {GradientColor::White, Qt::black, 0.08F, 0.12F},
        {GradientColor::Blue, Qt::black, 0.08F, 0.12F},
        {GradientColor::Purple, Qt::black, 0.08F, 0.12F},
        {GradientColor::Yellow, Qt::black, 0.08F, 0.12F},
        {GradientColor::Black, Qt::white, 0.14F, 0.18F},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(rawValue(c.theme).toStdString());
        const ScanTabColors colors = scanTabColors(c.theme);
        EXPECT_EQ(colors.text, c.text);
        EXPECT_EQ(colors.tintFill.rgb(), c.text.rgb());
        EXPECT_EQ(colors.tintStroke.rgb(), c.text.rgb());
        // The tolerance allows for rounding in the stored alpha. For example, Black must give
        // about 0.14 for the fill and 0.18 for the stroke.
        EXPECT_NEAR(colors.tintFill.alphaF(), c.fillAlpha, 0.005);
        EXPECT_NEAR(colors.tintStroke.alphaF(), c.strokeAlpha, 0.005);
    }
}

} // namespace
} // namespace ostrel
