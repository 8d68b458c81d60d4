/*
 * Checks the helpers that keep the set of saved products as a single settings text. A product is
 * named by its barcode, trimmed and lower-cased, after "barcode:". When the code is absent or
 * blank, it is named by its object URI after "object:". The set is stored as a compact JSON array
 * in sorted order. Decoding yields the empty set for anything but an array of strings. Toggling
 * adds a missing identifier or removes a present one and returns the new stored text.
 */
#include "data/SavedProductIdentifiers.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// A fixed URI, so that the expected object: identifiers can be written out in full.
const QString objectUri = QStringLiteral("ostrel://store/Product/7d0c2a8e-0000-4000-8000-000000000001");

TEST(SavedProductIdentifier, UsesTheBarcodeWhenThereIsOneAndTheRecordOtherwise)
{
    struct Row
    {
        const char *name;
        std::optional<QString> code;
        QString expected;
    };
    // Absent, empty and whitespace-only codes all fall back to the object URI, and tabs and
    // newlines count as whitespace here.
    const Row rows[] = {
        {"plain", QStringLiteral("3017620422003"), QStringLiteral("barcode:3017620422003")},
        {"blanks_and_letters", QStringLiteral(" \t AbC123\n"), QStringLiteral("barcode:abc123")},
        {"no_code", std::nullopt, QStringLiteral("object:") + objectUri},
        {"empty_code", QString(), QStringLiteral("object:") + objectUri},
        {"blank_code", QStringLiteral(" \n "), QStringLiteral("object:") + objectUri},
    };
    for (const Row &row : rows) {
        // SCOPED_TRACE adds the row name to any failure message from this iteration.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(savedProductIdentifier(row.code, objectUri), row.expected);
    }
}

TEST(SavedProductIdentifiers, DecodingTrustsOnlyAJsonArrayOfStrings)
{
    struct Row
    {
        const char *name;
        QString stored;
        QSet<QString> expected;
    };
    // Stored text that is not a complete JSON array of strings decodes to the empty set, even when
    // part of it would parse, as foreign_element and truncated show.
    const Row rows[] = {
        {"empty_text", QString(), {}},
        {"empty_array", QStringLiteral("[]"), {}},
        {"two", QStringLiteral(R"(["barcode:1","object:x"])"),
            {QStringLiteral("barcode:1"), QStringLiteral("object:x")}},
        {"repeat_collapses", QStringLiteral(R"(["barcode:1","barcode:1"])"), {QStringLiteral("barcode:1")}},
        {"not_json", QStringLiteral("barcode:1"), {}},
        {"object", QStringLiteral(R"({"a":"barcode:1"})"), {}},
        {"bare_string", QStringLiteral(R"("barcode:1")"), {}},
        {"foreign_element", QStringLiteral(R"(["barcode:1",2])"), {}},
        {"truncated", QStringLiteral(R"(["barcode:1")"), {}},
    };
    // Each row is decoded on its own, so one bad row cannot hide the result of another.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(decodeSavedProductIdentifiers(row.stored), row.expected);
    }
}

TEST(SavedProductIdentifiers, EncodesCompactAndSorted)
{
    // An empty set still encodes as an array, never as empty text.
    EXPECT_EQ(encodeSavedProductIdentifiers({}), QStringLiteral("[]"));
    EXPECT_EQ(encodeSavedProductIdentifiers(
                  {QStringLiteral("barcode:b"), QStringLiteral("object:a"), QStringLiteral("barcode:a")}),
        QStringLiteral(R"(["barcode:a","barcode:b","object:a"])"));
    // Identifiers with quotes or non-ASCII text survive a round trip.
    const QSet<QString> odd {QStringLiteral("barcode:\"é\\"), QStringLiteral("object:ü")};
    EXPECT_EQ(decodeSavedProductIdentifiers(encodeSavedProductIdentifiers(odd)), odd);
}

TEST(SavedProductIdentifiers, ToggleAddsThenRemovesAndKeepsTheOthers)
{
    const QString a = QStringLiteral("barcode:a");
    const QString b = QStringLiteral("barcode:b");

    // An empty stored text counts as an empty list, so the first toggle only adds.
    const QString withB = toggleSavedProductIdentifier(b, QString());
    EXPECT_EQ(withB, QStringLiteral(R"(["barcode:b"])"));
    const QString withBoth = toggleSavedProductIdentifier(a, withB);
    EXPECT_EQ(withBoth, QStringLiteral(R"(["barcode:a","barcode:b"])"));
    // Removing one identifier leaves the other in place and in sorted order.
    EXPECT_EQ(toggleSavedProductIdentifier(b, withBoth), QStringLiteral(R"(["barcode:a"])"));
    // Toggling the same identifier twice returns to the empty array.
    EXPECT_EQ(
        toggleSavedProductIdentifier(a, toggleSavedProductIdentifier(a, QStringLiteral("[]"))), QStringLiteral("[]"));
    // An unreadable stored text counts as an empty list.
    EXPECT_EQ(toggleSavedProductIdentifier(a, QStringLiteral("{broken")), QStringLiteral(R"(["barcode:a"])"));
}

} // namespace
} // namespace ostrel
