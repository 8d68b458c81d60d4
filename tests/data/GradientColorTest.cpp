#include "data/GradientColor.h"

#include "platform/ColourContrast.h"
#include "platform/Theme.h"

#include <algorithm>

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
// in the theme's text colour reads at 4.5:1 or more wherever it scrolls to, from the top to the bottom.
TEST(GradientColorTable, TextReadsOnEveryPartOfEveryGradient)
{
    for (const GradientColor theme : allGradientColors) {
        SCOPED_TRACE(rawValue(theme).toStdString());
        const auto [top, bottom] = gradientColors(theme);
        const QColor middle = gradientMiddle(theme);
        double least = 21;
        for (int step = 0; step <= 100; ++step) {
            const double at = step / 100.0;
            const QColor background
                = at <= 0.5 ? mixInSrgb(top, middle, at * 2) : mixInSrgb(middle, bottom, at * 2 - 1);
            least = std::min(least, contrastRatio(textColor(theme), background));
        }
        EXPECT_GE(least, 4.5);
    }
}

// The middle stop is what keeps the Blue theme readable: red and blue mixed in sRGB meet in a band on which
// neither black (3.8:1) nor white (3.6:1 at the red top) reaches body text's 4.5:1.
TEST(GradientColorTable, MiddleStopIsMixedInLinearLight)
{
    const auto [top, bottom] = gradientColors(GradientColor::Blue);
    EXPECT_LT(contrastRatio(Theme::black(), mixInSrgb(top, bottom, 0.5)), 4.5);
    EXPECT_GT(contrastRatio(Theme::black(), gradientMiddle(GradientColor::Blue)), 4.5);
    EXPECT_EQ(gradientMiddle(GradientColor::White), Theme::white());
    EXPECT_EQ(gradientMiddle(GradientColor::Black), Theme::black());
}

} // namespace
} // namespace ostrel
