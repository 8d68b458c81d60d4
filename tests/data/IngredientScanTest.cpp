/*
 * Checks three IngredientScan helpers through small tables and single expectations. The first
 * helper pulls E-number tags out of free text. The second trims ingredient text and turns blank
 * input, or one of the scan's own nothing-found messages, into an empty string. The third makes
 * entry tags, which must follow a fixed form and differ from call to call.
 */
#include "data/IngredientScan.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(IngredientScanTags, FindsWholeWordENumbersOncePerCodeInTextOrder)
{
    struct Row
    {
        const char *name;
        QString text;
        QStringList expected;
    };
    // Each row pairs a text with the tags it must give; an empty list means that no code may be
    // read from that text.
    const Row rows[] = {
        {"mixed_case_and_repeat", QStringLiteral("sugar, E322, e322 and E150a"),
            {QStringLiteral("en:e322"), QStringLiteral("en:e150a")}},
        {"four_digits_and_letter", QStringLiteral("E1422 (starch), E160A"),
            {QStringLiteral("en:e1422"), QStringLiteral("en:e160a")}},
        {"five_digits", QStringLiteral("E14000"), {}},
        // Written with a blank or a hyphen, or with its letter apart, a number is the same code; an "e"
        // between numbers or before a quantity is none.
        {"blank_or_hyphen_after_e", QStringLiteral("E 322, e-471, E 472 b."),
            {QStringLiteral("en:e322"), QStringLiteral("en:e471"), QStringLiteral("en:e472b")}},
        {"e_as_a_word", QStringLiteral("entre 12 e 180 dias, e 500 g"), {}},
        {"inside_a_word", QStringLiteral("code9e322, e322x1"), {}},
        {"two_digits", QStringLiteral("e33"), {}},
        {"punctuation_around", QStringLiteral("(e471)/e472e."),
            {QStringLiteral("en:e471"), QStringLiteral("en:e472e")}},
        {"empty", QString(), {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Tags come back lowercased with the en: prefix, one per code, in the order of first
        // appearance: "E322, e322 and E150a" gives en:e322 and then en:e150a.
        EXPECT_EQ(IngredientScan::extractAdditiveTags(row.text), row.expected);
    }
}

TEST(IngredientScanText, NothingFlaggedMessagesAndBlanksAreNoIngredientText)
{
    // Surrounding blanks and the newline are trimmed, but the text itself, e120 included, is kept
    // as written.
    EXPECT_EQ(IngredientScan::ingredientText(QStringLiteral("  milk e120 \n")), QStringLiteral("milk e120"));
    EXPECT_EQ(IngredientScan::ingredientText(QStringLiteral(" \n\t")), QString());
    // The scan's translated nothing-found messages, looked up by the same ids, count as no
    // ingredient text, also with a blank before them, since trimming comes first.
    EXPECT_EQ(IngredientScan::ingredientText(qtTrId("no_non_vegan_found")), QString());
    EXPECT_EQ(
        IngredientScan::ingredientText(QStringLiteral(" ") + qtTrId("ocr_no_flagged_ingredients_found")), QString());
}

TEST(IngredientScanText, EntryTagsAreFreshUpperCaseUuids)
{
    const QString first = IngredientScan::newEntryTag();
    // Anchored at both ends: the prefix, then a UUID in upper-case hex with groups of 8, 4, 4, 4
    // and 12 digits, and nothing else.
    const QRegularExpression form(QStringLiteral("^IngredientScan-[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"));
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    // A second call must give a different tag, so two scans never share one.
    EXPECT_NE(first, IngredientScan::newEntryTag());
}

} // namespace
} // namespace ostrel
