#include "product/CategoryPalette.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(CategoryPaletteTest, HashPicksAPositionInRange)
{
    struct Case
    {
        QString text;
        int expected;
    };
    const Case cases[] = {
        {QStringLiteral("abc"), 6}, // 96354 % 7
        {QString(), 0},
        {QStringLiteral("product"), 0}, // 102769741039 % 7
        // Overflows 64 bits many times over; the wrapped hash is 4481425876527326080, position 4.
        {QString(200, QChar(u'\uFFFF')), 4},
    };
    for (const Case &c : cases) {
        const int index = paletteIndex(c.text, 7);
        EXPECT_EQ(index, c.expected) << c.text.left(10).toStdString();
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 7);
    }
}

TEST(CategoryPaletteTest, WrappedNegativeHashFollowsTruncatingRemainder)
{
    // 31^13 * 'z'... overflows into the negative range: find such a text and check the rule by hand.
    QString text;
    std::int64_t reference = 0;
    bool sawNegative = false;
    for (int i = 0; i < 40 && !sawNegative; ++i) {
        text.append(QChar(u'z'));
        reference = static_cast<std::int64_t>(static_cast<std::uint64_t>(reference) * 31u + 'z');
        sawNegative = reference < 0;
    }
    ASSERT_TRUE(sawNegative);
    const std::int64_t expected = ((reference % 7) + 7) % 7;
    EXPECT_EQ(paletteIndex(text, 7), expected);
}

TEST(CategoryPaletteTest, ThemeDecidesOpacityNotHue)
{
    const QColor light = paletteColor(QStringLiteral("abc"), false);
    const QColor dark = paletteColor(QStringLiteral("abc"), true);
    EXPECT_EQ(light.rgb(), dark.rgb());
    EXPECT_EQ(light.rgb(), QColor(0xFF, 0x95, 0x00).rgb()); // orange, the seventh colour
    EXPECT_NEAR(light.alphaF(), 0.3, 0.01);
    EXPECT_DOUBLE_EQ(dark.alphaF(), 1.0);
}

} // namespace
} // namespace ostrel
