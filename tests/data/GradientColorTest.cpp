#include "data/GradientColor.h"

#include "platform/ColourContrast.h"
#include "platform/Theme.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

struct StoredThemeCase
{
    const char *name;
    std::optional<QString> stored;
    GradientColor expected;
};

class StoredTheme : public ::testing::TestWithParam<StoredThemeCase>
{ };

TEST_P(StoredTheme, ReadsTheThemeAFreshInstallOrAnOldValueShouldGet)
{
    EXPECT_EQ(gradientColorFromStored(GetParam().stored), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Theme, StoredTheme,
    ::testing::Values(StoredThemeCase {"nothing_stored", std::nullopt, GradientColor::Black},
        StoredThemeCase {"purple", QStringLiteral("Purple"), GradientColor::Purple},
        StoredThemeCase {"yellow", QStringLiteral("Yellow"), GradientColor::Yellow},
        StoredThemeCase {"lower_case_is_not_a_raw_value", QStringLiteral("purple"), GradientColor::White},
        StoredThemeCase {"empty_text", QString(), GradientColor::White},
        StoredThemeCase {"unknown_text", QStringLiteral("Green"), GradientColor::White}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GradientColorTable, RawValuesRoundTripAndColoursAreThePlatformsNamedColours)
{
    struct Row
    {
        GradientColor color;
        const char *raw;
        QColor top;
        QColor bottom;
        QColor text;
    };
    const Row rows[] = {
        {GradientColor::White, "White", Theme::white(), Theme::white(), Theme::black()},
        {GradientColor::Blue, "Blue", Theme::red(), Theme::blue(), Theme::black()},
        {GradientColor::Purple, "Purple", Theme::purple(), Theme::pink(), Theme::black()},
        {GradientColor::Yellow, "Yellow", Theme::yellow(), Theme::orange(), Theme::black()},
        {GradientColor::Black, "Black", Theme::black(), Theme::black(), Theme::white()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(rawValue(row.color), QLatin1String(row.raw));
        EXPECT_EQ(gradientColorFromRawValue(QLatin1String(row.raw)), row.color);
        const auto [top, bottom] = gradientColors(row.color);
        EXPECT_EQ(top, row.top);
        EXPECT_EQ(bottom, row.bottom);
        EXPECT_EQ(textColor(row.color), row.text);
        EXPECT_EQ(isDarkTheme(row.color), row.text == Theme::white());
    }
}

// The gradient as the screens draw it: top, middle and bottom stops, mixed in sRGB between them. Body text
// in the theme's text colour, and captions in its second colour, read at 4.5:1 or more wherever they scroll
// to, from the top to the bottom; the platform's gray would not on Blue and Purple.
TEST(GradientColorTable, TextReadsOnEveryPartOfEveryGradient)
{
    for (const GradientColor theme : allGradientColors) {
        SCOPED_TRACE(rawValue(theme).toStdString());
        EXPECT_GE(leastContrastOnGradient(theme, textColor(theme)), 4.5);
        EXPECT_GE(leastContrastOnGradient(theme, secondaryTextColor(theme)), 4.5);
        EXPECT_EQ(secondaryTextColor(theme).rgb(), textColor(theme).rgb());
    }
    // Captions keep a second rank where the gradient allows it, and take full strength where it does not.
    EXPECT_LT(secondaryTextColor(GradientColor::White).alphaF(), 0.75);
    EXPECT_LT(secondaryTextColor(GradientColor::Black).alphaF(), 0.75);
    EXPECT_EQ(secondaryTextColor(GradientColor::Blue).alphaF(), 1);
    EXPECT_LT(leastContrastOnGradient(GradientColor::Purple, Theme::gray()), 1.5);
    // The sampler sees the dark band in the middle of a red-to-blue gradient drawn without the middle stop.
    const auto [top, bottom] = gradientColors(GradientColor::Blue);
    EXPECT_LT(contrastRatio(Theme::black(), mixInSrgb(top, bottom, 0.5)), 4.5);
}

// Without the middle stop red and blue meet in a band on which neither black (3.8:1) nor white (3.6:1 at the
// red top) reaches body text's 4.5:1.
TEST(GradientColorTable, MiddleStopIsMixedInLinearLight)
{
    EXPECT_GT(contrastRatio(Theme::black(), gradientMiddle(GradientColor::Blue)), 4.5);
    EXPECT_EQ(gradientMiddle(GradientColor::White), Theme::white());
    EXPECT_EQ(gradientMiddle(GradientColor::Black), Theme::black());
}

} // namespace
} // namespace ostrel
