/*
 * These tests cover how Country turns a barcode's leading digits into a region name through a
 * table of three-digit prefixes and ranges. They also cover how a region name splits into the
 * countries it lists, and how each country maps to a flag emoji. Lookup compares prefixes as text,
 * so a short or non-numeric code lands between table rows rather than being read as a number. The
 * table tests walk barcodeCountryCodes and countryFlagEmojis directly, so their row counts pin
 * both tables.
 */
#include "product/Country.h"

#include <QSet>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(CountryTest, RegionOfBarcode)
{
    // A region of std::nullopt means the code falls in no range of the table.
    struct Case
    {
        QString barcode;
        std::optional<QString> region;
    };
    const Case cases[] = {
        {QStringLiteral("4006040008703"), QStringLiteral("Germany")},
        {QStringLiteral("4400000000000"), QStringLiteral("Germany")}, // high end of 400-440
        {QStringLiteral("0012345678905"), QStringLiteral("United States and Canada")},
        {QStringLiteral("3800000000000"), QStringLiteral("Bulgaria")}, // a single prefix
        {QStringLiteral("9500000000000"), QStringLiteral("GS1 Global Office: Special applications")},
        {QStringLiteral("9580000000000"), QStringLiteral("Macau")}, // the last row
        {QStringLiteral("1400000000000"), std::nullopt}, // gaps
        {QStringLiteral("4410000000000"), std::nullopt}, {QStringLiteral("9590000000000"), std::nullopt},
        // Text order, not numbers: "12" sorts between "100" and "139"; "1" sorts before "100".
        {QStringLiteral("12"), QStringLiteral("United States")}, {QStringLiteral("1"), std::nullopt},
        {QString(), std::nullopt}, {QStringLiteral("ABC1234567890"), std::nullopt},
        {QStringLiteral("4a0"), std::nullopt}, // "4a0" sorts after "440"
    };
    // One Country serves every case, and the barcode is printed beside any failure to name the
    // case.
    const Country country;
    for (const Case &c : cases)
        EXPECT_EQ(country.regionName(c.barcode), c.region) << c.barcode.toStdString();
}

TEST(CountryTest, EveryRangeAnswersForBothEndsAndOnlyForItself)
{
    // Each range's ends, as 13-digit codes, find that range's region: no row is shadowed by another.
    const Country country;
    // The table has 120 rows, so adding or removing a row means updating this count.
    EXPECT_EQ(country.barcodeCountryCodes().size(), 120);
    for (auto it = country.barcodeCountryCodes().cbegin(); it != country.barcodeCountryCodes().cend(); ++it) {
        // A key is either a single prefix such as "380" or a range such as "400-440", so splitting
        // on the hyphen gives one or two ends.
        const QStringList ends = it.key().split(u'-');
        ASSERT_TRUE(ends.size() == 1 || ends.size() == 2) << it.key().toStdString();
        for (const QString &end : ends) {
            // Every end is three digits, so ten zeros make a full 13-digit code, for example "400"
            // becomes "4000000000000".
            ASSERT_EQ(end.size(), 3) << it.key().toStdString();
            // The lookup must return this row's own region, so a row that overlaps an earlier one
            // and answers in its place fails here.
            EXPECT_EQ(country.regionName(end + QStringLiteral("0000000000")), it.value()) << it.key().toStdString();
        }
    }
}

// The expected country lists keep the order in which the region names them.
TEST(CountryTest, RegionSplitsIntoCountriesWithFlags)
{
    struct Case
    {
        QString region;
        QStringList names;
    };
    const Case cases[] = {
        {QStringLiteral("Germany"), {QStringLiteral("Germany")}},
        {QStringLiteral("United States and Canada"), {QStringLiteral("United States"), QStringLiteral("Canada")}},
        // A country whose own name holds " and " stays whole.
        {QStringLiteral("Bosnia and Herzegovina"), {QStringLiteral("Bosnia and Herzegovina")}},
        {QStringLiteral("Denmark, Faroe Islands and Greenland"),
            {QStringLiteral("Denmark"), QStringLiteral("Faroe Islands"), QStringLiteral("Greenland")}},
        {QStringLiteral("Italy, San Marino and Vatican City"),
            {QStringLiteral("Italy"), QStringLiteral("San Marino"), QStringLiteral("Vatican City")}},
        {QStringLiteral("GS1 Global Office: Special applications"),
            {QStringLiteral("GS1 Global Office: Special applications")}},
    };
    const Country country;
    for (const Case &c : cases)
        EXPECT_EQ(country.countryNames(c.region), c.names) << c.region.toStdString();
}

TEST(CountryTest, EveryCountryOfARegionHasItsFlag)
{
    // Only the regions that are no country lack a flag: a misspelt name in either table shows up here.
    const QSet<QString> withoutFlag {
        QStringLiteral("Restricted distribution"),
        QStringLiteral("United States drugs (National Drug Code)"),
        QStringLiteral("Used to issue restricted circulation numbers within a geographic region"),
        QStringLiteral("Reserved for future use"),
        QStringLiteral("GS1 Global Office: Special applications"),
        QStringLiteral("EPCglobal: Special applications"),
    };
    const Country country;
    // The flag table holds 117 entries.
    EXPECT_EQ(country.countryFlagEmojis().size(), 117);
    // A set, so a country named by several regions is reported once.
    QSet<QString> missing;
    for (const QString &region : country.barcodeCountryCodes()) {
        for (const QString &name : country.countryNames(region)) {
            // flag gives std::nullopt for a name it does not know.
            if (!country.flag(name))
                missing.insert(name);
        }
    }
    EXPECT_EQ(missing, withoutFlag);
}

TEST(CountryTest, FlagsAreRegionalIndicatorPairs)
{
    const Country country;
    // A flag is the pair of Unicode regional indicator symbols for the two-letter code, with A at
    // U+1F1E6. So Germany, "DE", is U+1F1E9 U+1F1EA.
    EXPECT_EQ(country.flag(QStringLiteral("Germany")), QString::fromUcs4(U"\U0001F1E9\U0001F1EA"));
    EXPECT_EQ(country.flag(QStringLiteral("Côte d’Ivoire")), QString::fromUcs4(U"\U0001F1E8\U0001F1EE"));
    EXPECT_EQ(country.flag(QStringLiteral("United Kingdom")), QString::fromUcs4(U"\U0001F1EC\U0001F1E7"));
    // Only the full name finds a flag, so a leading part of "Bosnia and Herzegovina" finds none.
    EXPECT_EQ(country.flag(QStringLiteral("Bosnia")), std::nullopt);
    for (const QString &flag : country.countryFlagEmojis()) {
        // Converted to UCS-4 because each indicator lies outside the Basic Multilingual Plane, so
        // QString::size() would count four UTF-16 units instead of two symbols.
        const QList<uint> scalars = flag.toUcs4();
        ASSERT_EQ(scalars.size(), 2);
        for (const uint scalar : scalars) {
            EXPECT_GE(scalar, 0x1F1E6u);
            EXPECT_LE(scalar, 0x1F1FFu);
        }
    }
}

} // namespace
} // namespace ostrel
