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

} // namespace
} // namespace ostrel
