#include "data/GradientColor.h"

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

TEST(GradientColorTable, RawValuesRoundTripAndColoursFollowTheTheme)
{
    struct Row
    {
        GradientColor color;
        const char *raw;
        const char *top;
        const char *bottom;
        const char *text;
    };
    const Row rows[] = {
        {GradientColor::White, "White", "white", "white", "black"},
        {GradientColor::Blue, "Blue", "red", "blue", "black"},
        {GradientColor::Purple, "Purple", "purple", "pink", "white"},
        {GradientColor::Yellow, "Yellow", "yellow", "orange", "white"},
        {GradientColor::Black, "Black", "black", "black", "white"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(rawValue(row.color), QLatin1String(row.raw));
        EXPECT_EQ(gradientColorFromRawValue(QLatin1String(row.raw)), row.color);
        const auto [top, bottom] = gradientColors(row.color);
        EXPECT_EQ(top, QColor::fromString(QLatin1String(row.top)));
        EXPECT_EQ(bottom, QColor::fromString(QLatin1String(row.bottom)));
        EXPECT_EQ(textColor(row.color), QColor::fromString(QLatin1String(row.text)));
    }
}

} // namespace
} // namespace ostrel
