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
TEST(TextWords, MatchingFormIsLowerCaseComposedText)
{
    QStringList texts = {QStringLiteral("ÀÉÎÕÜ ÆØÞ ß ÿ µ × ÷ ABC xyz"), QStringLiteral("İSTANBUL ΣΟΦΙΑ"),
                         QStringLiteral("Cre\u0300me FRAI\u0302CHE"), QString()};
    for (const ProductFacts &product : test::readIngredientCorpus(25))
        texts.append(*product.ingredients);
    for (const QString &text : texts)
        EXPECT_EQ(TextWords::matchingForm(text), text.toLower().normalized(QString::NormalizationForm_C))
            << text.toStdString();
}

} // namespace
} // namespace ostrel
