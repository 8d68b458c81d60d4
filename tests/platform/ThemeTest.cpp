#include "platform/Theme.h"

#include "platform/ColourContrast.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// The fills under white text: each reads as body text with white on it, is no deeper than that needs, keeps the
// hue of the platform colour it stands for, and is what QML reads through the singleton's property.
TEST(Theme, FillsUnderWhiteTextReadAsBodyTextAndKeepTheirHue)
{
    struct Case
    {
        const char *property;
        QColor fill;
        QColor platform;
    };
    const Case cases[] = {
        {"greenFill", Theme::greenFill(), Theme::green()},
        {"blueFill", Theme::blueFill(), Theme::blue()},
        {"redFill", Theme::redFill(), Theme::red()},
        {"grayFill", Theme::grayFill(), Theme::gray()},
    };
    const Theme theme;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.property);
        EXPECT_LT(contrastRatio(Theme::white(), c.platform), 4.5) << "the platform's colour itself falls short";
        EXPECT_GE(contrastRatio(Theme::white(), c.fill), 4.5);
        EXPECT_LT(contrastRatio(Theme::white(), c.fill), 5.0) << "no deeper than white text needs";
        EXPECT_NEAR(c.fill.hueF(), c.platform.hueF(), 0.03);
        EXPECT_EQ(theme.property(c.property).value<QColor>(), c.fill);
    }
    // A colour on which white reads already is left as it is.
    EXPECT_GE(contrastRatio(Theme::white(), Theme::indigo()), 4.5);
    EXPECT_EQ(Theme::fillUnderWhiteText(Theme::indigo()), Theme::indigo());
}

// A coloured text on a light fill (a destructive menu item in its three states: at rest, under the pointer,
// pressed) is deepened to read as body text there, no further than that needs and keeping its hue; a colour
// that reads already stays.
TEST(Theme, ReadableOnShadesATextForItsFill)
{
    const Theme theme;
    for (const QColor &fill : {QColor(0xFF, 0xFF, 0xFF), QColor(0xF6, 0xF6, 0xF6), QColor(0xE4, 0xE4, 0xE4)}) {
        SCOPED_TRACE(fill.name().toStdString());
        EXPECT_LT(contrastRatio(Theme::red(), fill), 4.5) << "the platform's red itself falls short";
        const QColor text = theme.readableOn(Theme::red(), fill);
        EXPECT_GE(contrastRatio(text, fill), 4.5);
        EXPECT_LT(contrastRatio(text, fill), 5.0);
        EXPECT_NEAR(text.hueF(), Theme::red().hueF(), 0.03);
    }
    EXPECT_EQ(theme.readableOn(Theme::primary(), Theme::systemBackground()), Theme::primary());
    EXPECT_EQ(theme.readableOn(Theme::white(), Theme::black()), Theme::white());
}

} // namespace
} // namespace ostrel
