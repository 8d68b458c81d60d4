#include "product/HexColor.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(HexColorTest, ChannelsByLength)
{
    struct Case
    {
        QString text;
        int red, green, blue, alpha; // 0-255
    };
    const Case cases[] = {
        {QStringLiteral("667eea"), 102, 126, 234, 255},
        {QStringLiteral("#667eea"), 102, 126, 234, 255},
        {QStringLiteral("abc"), 170, 187, 204, 255}, // each digit times 17
        {QStringLiteral("80FF0000"), 255, 0, 0, 128}, // alpha first
        {QStringLiteral("#34A853"), 52, 168, 83, 255},
        {QStringLiteral("##fff##"), 255, 255, 255, 255}, // trimmed at both ends
        {QStringLiteral(" \t#0xABCDEF\n"), 0xAB, 0xCD, 0xEF, 0}, // eight long with its prefix: alpha 0
        {QStringLiteral("0x12EF"), 0, 0x12, 0xEF, 255}, // six long with its prefix
        // Six long, but the digits stop after two: they give blue, red and green stay 0.
        {QStringLiteral("12zzzz"), 0, 0, 0x12, 255},
        {QStringLiteral("zzzzzz"), 0, 0, 0, 255}, // nothing read: value 0
        // Fallback: any length but 3, 6 or 8.
        {QStringLiteral("12345"), 1, 1, 0, 1},
        {QString(), 1, 1, 0, 1},
        {QStringLiteral("#ff 00"), 1, 1, 0, 1}, // the inner blank stays: length 5
        {QStringLiteral("###"), 1, 1, 0, 1},
    };
    for (const Case &c : cases) {
        const QColor colour = hexColor(c.text);
        const std::string label = c.text.toStdString();
        EXPECT_EQ(colour.spec(), QColor::Rgb) << label;
        EXPECT_EQ(colour.red(), c.red) << label;
        EXPECT_EQ(colour.green(), c.green) << label;
        EXPECT_EQ(colour.blue(), c.blue) << label;
        EXPECT_EQ(colour.alpha(), c.alpha) << label;
    }
}

TEST(HexColorTest, ChannelsAreFractionsOf255)
{
    const QColor colour = hexColor(QStringLiteral("667eea"));
    EXPECT_NEAR(colour.redF(), 0.4, 1e-4);
    EXPECT_NEAR(colour.greenF(), 0.4941, 1e-4);
    EXPECT_NEAR(colour.blueF(), 0.9176, 1e-4);
    EXPECT_FLOAT_EQ(colour.alphaF(), 1.0F);
    EXPECT_NEAR(hexColor(QStringLiteral("80FF0000")).alphaF(), 128.0 / 255, 1e-4);
    EXPECT_NEAR(hexColor(QStringLiteral("12345")).alphaF(), 1.0 / 255, 1e-4);
}

TEST(HexColorTest, LengthCountsUserPerceivedCharacters)
{
    // "ab" + e with a combining acute is three characters of four code units; the digits read are
    // "abe", as the mark stops the scan.
    const QColor combined = hexColor(QStringLiteral("abe\u0301"));
    EXPECT_EQ(combined.alpha(), 255);
    EXPECT_EQ(combined.red(), 0xA * 17);
    EXPECT_EQ(combined.green(), 0xB * 17);
    EXPECT_EQ(combined.blue(), 0xE * 17);
    // A letter outside the Basic Multilingual Plane is one character of two code units: trimmed text
    // "ab𝐀" is three long (mathematical bold A is a letter, so it stays) and only "ab" is read.
    const QColor astral = hexColor(QStringLiteral("ab\U0001D400"));
    EXPECT_EQ(astral.alpha(), 255);
    EXPECT_EQ(astral.green(), 0xA * 17);
    EXPECT_EQ(astral.blue(), 0xB * 17);
}

} // namespace
} // namespace ostrel
