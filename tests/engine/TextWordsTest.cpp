#include "IngredientCorpus.h"

#include "engine/TextWords.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(TextWords, LatinShortcutAgreesWithUnicodeCategories)
{
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (TextWords::isWordCharacter(c) != TextWords::isWordCategory(QChar::category(c))) {
            ADD_FAILURE() << "code point " << std::hex << unsigned(c);
            break;
        }
    }
}

TEST(TextWords, SplitsByCodePointAtEveryNonWordCharacter)
{
    QString loneSurrogate = QStringLiteral("ab");
    loneSurrogate.insert(1, QChar(0xDC00));
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("Zucker, Milch (3,5 %)"), {"Zucker", "Milch", "3", "5"}},
        {QStringLiteral("d'œuf-de_poule"), {"d", "œuf", "de", "poule"}},
        {QStringLiteral("e\u0301te\u0301 ½ x²"), {"e\u0301te\u0301", "½", "x²"}},
        {QStringLiteral("𝐀𝐁 c"), {"𝐀𝐁", "c"}},
        {loneSurrogate, {"a", "b"}},
        {QStringLiteral(" ,; "), {}},
        {QString(), {}},
    };
    for (const auto &[text, words] : cases)
        EXPECT_EQ(TextWords::words(text), words) << text.toStdString();
}

// The Latin-1 shortcut must give what full lower-casing and composition give.
// No text here has a capital sigma, the one letter QString::toLower() gets
// wrong; those are the next test's.
TEST(TextWords, MatchingFormIsLowerCaseComposedText)
{
    QStringList texts = {QStringLiteral("ÀÉÎÕÜ ÆØÞ ß ÿ µ × ÷ ABC xyz"), QStringLiteral("İSTANBUL ΓΆΛΑ"),
                         QStringLiteral("Cre\u0300me FRAI\u0302CHE"), QString()};
    for (const ProductFacts &product : test::readIngredientCorpus(25)) {
        if (!product.ingredients->contains(QChar(0x03A3)))
            texts.append(*product.ingredients);
    }
    for (const QString &text : texts)
        EXPECT_EQ(TextWords::matchingForm(text), text.toLower().normalized(QString::NormalizationForm_C))
            << text.toStdString();
}

// Greek writes σ as ς at the end of a word, and the keywords are written so
// ("κρέας"): a capital sigma becomes ς when a cased letter stands before it
// and none after it, case-ignorable characters (accents, apostrophes, full
// stops) skipped on both sides.
TEST(TextWords, CapitalSigmaEndingAWordBecomesFinalSigma)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("ΚΡΈΑΣ"), QStringLiteral("κρέας")},
        {QStringLiteral("ΖΩΜΌΣ ΚΡΈΑΤΟΣ"), QStringLiteral("ζωμός κρέατος")},
        {QStringLiteral("ΛΊΠΟΣ, ΓΆΛΑ"), QStringLiteral("λίπος, γάλα")},
        {QStringLiteral("ΑΣ-ΒΑ"), QStringLiteral("ας-βα")},
        {QStringLiteral("ΟΔΥΣΣΕΥΣ"), QStringLiteral("οδυσσευς")},
        {QStringLiteral("ΑΣΣ"), QStringLiteral("ασς")},
        {QStringLiteral("ABCΣ"), QStringLiteral("abcς")},
        // Not after a cased letter: a word of its own or a word's start.
        {QStringLiteral("ΣΟΦΙΑ"), QStringLiteral("σοφια")},
        {QStringLiteral("Σ"), QStringLiteral("σ")},
        {QStringLiteral("Α Σ"), QStringLiteral("α σ")},
        {QStringLiteral("1Σ"), QStringLiteral("1σ")},
        // Case-ignorable characters are looked through on both sides.
        {QStringLiteral("ΚΡΕΑ\u0301Σ"), QStringLiteral("κρεάς")},
        {QStringLiteral("ΚΡΕΑΣ\u0301"), QStringLiteral("κρεας\u0301")},
        {QStringLiteral("ΚΡΕΑΣ."), QStringLiteral("κρεας.")},
        {QStringLiteral("ΚΡΕΑΣ'Α"), QStringLiteral("κρεασ'α")},
        {QStringLiteral("Α.Σ"), QStringLiteral("α.ς")},
        // Cased letters beyond the Basic Multilingual Plane, and cased
        // characters that are not Lu, Ll or Lt letters (ª).
        {QStringLiteral("𐐀Σ"), QStringLiteral("𐐨ς")},
        {QStringLiteral("ΑΣ𐐀"), QStringLiteral("ασ𐐨")},
        {QStringLiteral("ªΣ"), QStringLiteral("ªς")},
        {QStringLiteral("ΑΣª"), QStringLiteral("ασª")},
        // A letter whose lower case is longer than itself before the sigma.
        {QStringLiteral("İΣ ΣΑ"), QStringLiteral("i\u0307ς σα")},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(TextWords::matchingForm(text), expected) << text.toStdString();
}

} // namespace
} // namespace ostrel
