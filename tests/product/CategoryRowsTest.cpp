#include "product/CategoryRows.h"

#include <QHash>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Chip widths chosen per text, so the rows can be worked out by hand.
ChipWidth widths(const QHash<QString, qreal> &table)
{
    return [table](const QString &text) { return table.value(text, 40); };
}

std::string describe(const ChipRows &rows)
{
    std::string out;
    for (const QStringList &row : rows)
        out += "[" + row.join(u',').toStdString() + "]";
    return out;
}

TEST(CategoryRowsTest, RowsForChosenWidths)
{
    struct Case
    {
        const char *name;
        QStringList entries;
        QHash<QString, qreal> widths; // every other text is 40 wide
        qreal maxWidth;
        ChipRows rows;
    };
    const QString A = QStringLiteral("A"), B = QStringLiteral("B"), C = QStringLiteral("C"), D = QStringLiteral("D"),
                  E = QStringLiteral("E"), F = QStringLiteral("F"), G = QStringLiteral("G");
    const Case cases[] = {
        // The chip that does not fit swaps rows with the short previous row, twice; C ends up first and the
        // other row (150) overflows 100. The two stay apart: 60 + 150 + 10 > 100.
        {"exchange", {A, B, C, D}, {{C, 60}, {D, 50}}, 100, {{C}, {A, B, D}}},
        {"seven equal chips", {A, B, C, D, E, F, G}, {}, 100, {{C, D}, {A, B, E}, {F, G}}},
        {"narrow then wide", {A, F}, {{F, 90}}, 100, {{A}, {F}}},
        // Wider than any row: the leading empty row stays, and the chip gets a row of its own.
        {"one chip too wide", {A}, {{A, 150}}, 100, {{}, {A}}},
        {"one chip", {A}, {}, 100, {{A}}},
        {"no chips", {}, {}, 100, {{}}},
        // Three short chips fit one row of 150: 40 + 10 + 40 + 10 + 40.
        {"one full row", {A, B, C}, {}, 150, {{A, B, C}}},
    };
    for (const Case &c : cases) {
        const ChipRows rows = chipRows(c.entries, c.maxWidth, widths(c.widths));
        EXPECT_EQ(describe(rows), describe(c.rows)) << c.name;
    }
}

TEST(CategoryRowsTest, MergeJoinsNeighboursThatFit)
{
    struct Case
    {
        const char *name;
        ChipRows rows;
        qreal maxWidth;
        ChipRows merged;
    };
    const QString A = QStringLiteral("A"), B = QStringLiteral("B"), C = QStringLiteral("C");
    const Case cases[] = {
        {"single row unchanged", {{A}}, 10, {{A}}},
        {"empty row absorbed", {{}, {A}}, 100, {{A}}},
        {"joined exactly at the limit", {{A}, {B}}, 90, {{A, B}}},
        {"one point short", {{A}, {B}}, 89, {{A}, {B}}},
        {"joined row keeps joining", {{A}, {B}, {C}}, 140, {{A, B, C}}},
        {"later rows join each other", {{A, B}, {C}, {A}}, 100, {{A, B}, {C, A}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(describe(mergeRows(c.rows, c.maxWidth, widths({}))), describe(c.merged)) << c.name;
}

TEST(CategoryRowsTest, BlankEntriesAndReservedHeight)
{
    struct Case
    {
        const char *name;
        QString categoriesText;
        QStringList nonBlank;
        qreal height; // at a row width of 100, every chip 40 wide unless named below
    };
    const Case cases[] = {
        // Pieces keep their leading blanks: they are drawn and enter the colour.
        {"blank after commas", QStringLiteral("Snacks, Sweets, Chocolate"),
            {QStringLiteral("Snacks"), QStringLiteral(" Sweets"), QStringLiteral(" Chocolate")}, 60},
        {"only commas and blanks", QStringLiteral(" , ,\t,\u00A0,"), {}, 0},
        {"empty text", QString(), {}, 0},
        {"one category", QStringLiteral("Beverages"), {QStringLiteral("Beverages")}, 30},
        // A line break is not a blank.
        {"line break is content", QStringLiteral(" \n ,"), {QStringLiteral(" \n ")}, 30},
        {"one category too wide", QStringLiteral("Wide"), {QStringLiteral("Wide")}, 60},
    };
    const ChipWidth chipWidth = widths({{QStringLiteral("Wide"), 150}});
    for (const Case &c : cases) {
        const QStringList categories = c.categoriesText.split(u',');
        EXPECT_EQ(nonBlankCategories(categories), c.nonBlank) << c.name;
        EXPECT_EQ(listHeight(categories, 100, chipWidth), c.height) << c.name;
    }
}

TEST(CategoryRowsTest, SystemWidthMeasuresTextPlusPadding)
{
    const ChipWidth measure = systemChipWidth();
    EXPECT_DOUBLE_EQ(measure(QString()), 20);
    EXPECT_GT(measure(QStringLiteral("Plant-based foods")), measure(QStringLiteral("Oat drinks")));
    // The leading blank of a piece after ", " is measured too.
    EXPECT_GT(measure(QStringLiteral(" Beverages")), measure(QStringLiteral("Beverages")));
}

} // namespace
} // namespace ostrel
