#include "scan/text/WordFlagger.h"

#include "engine/AdditiveChecker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace ostrel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WordFlaggerTest : public ::testing::Test
{
protected:
    const AdditiveChecker checker;
    const WordFlagger flagger {checker};
};

TEST(WordFlaggerCleaning, TrimsPunctuationAndShortensAdditiveNumbers)
{
    const struct
    {
        const char *piece;
        const char *cleaned;
    } cases[] = {
        {"E120,", "e120"},
        {"(E471)", "e471"},
        {"E322(soy)/E471", "e322/e471"},
        {"Milk.", "milk"},
        {"\"cream\"", "cream"},
        {"*whey*", "whey"},
        {"--", ""},
        {"", ""},
        // Brackets other than round ones are not cleaned away.
        {"[milk]", "[milk]"},
        // White space is trimmed after the eight characters, so a comma behind a space stays.
        {" \tMILCH", "milch"},
        {"milk, ", "milk,"},
        // Every occurrence of a match is shortened; a bracket that never closes is no parenthesised name.
        {"e322(a)+e322(a)+", "e322+e322+"},
        {"E322(soy", "e322(soy"},
        {"e120(e471(e322(soy", "e120(e471(e322(soy"},
        {"e322(soy)(x)", "e322(x"},
        {"e100()e100()E101(X)+", "e100e100e101+"},
        // A match inside another match's bracket is gone once the outer one is shortened.
        {"e322(soy)e111(e322(soy)+", "e322e111(e322+"},
        // Four digits: the first three form the number, nothing follows in brackets.
        {"E1200", "e1200"},
        {"E1105(lysozyme)", "e1105(lysozyme"},
        {"e12(x)", "e12(x"},
        // Full Unicode lower-casing, with the word-final sigma.
        {"ΚΡΈΑΣ", "κρέας"},
        {"ŒUFS,", "œufs"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(WordFlagger::cleanWord(QString::fromUtf8(c.piece)).toStdString(), c.cleaned) << c.piece;
    }
    // A camera may read one endless word: every code in it is shortened where it stands.
    EXPECT_EQ(WordFlagger::cleanWord(QStringLiteral("e100()").repeated(20000)), QStringLiteral("e100").repeated(20000));
}

TEST_F(WordFlaggerTest, FlagsAdditiveCodesAsContainedTextAndKeywordsAsWholeWords)
{
    const struct
    {
        const char *word;
        bool flagged;
    } cases[] = {
        {"e120", true}, // non-vegan table
        {"E120", true},
        {"e471", true}, // source-uncertain table
        {"e322/e471", true},
        // A code as a label writes it, also with a hyphen or a Roman numeral naming a kind of it; a longer
        // number is another additive (E1200 is polydextrose) and letters around a code make another word.
        {"e-120", true},
        {"e440ii", true},
        {"e1200", false},
        {"e4711", false},
        {"xe904y", false},
        {"e12", false},
        {"e160a", false},
        {"milk", true},
        {"[milk]", true}, // punctuation trimmed before the test
        {"¡leche!", true},
        {"milch", true}, // the keyword is written "Milch"
        {"baileys", true},
        {"œufs", true},
        {"κρέας", true},
        {"milk-free", false}, // contains a keyword, equals none
        {"milky", false},
        // An elided article written onto the noun, as French and Italian labels print it.
        {"d'oeufs", true},
        {"l’œuf", true},
        {"dell'uovo", true},
        {"qu'oeufs", true},
        {"d'huile", false},
        {"d'", false},
        {"'oeufs", true}, // a stray quote is trimmed
        {"lalait", false},
        // Read as the verdict reads them: compounds hold keywords, plant compounds do not, and ethanol
        // is no animal product while wine may be fined with one.
        {"vollmilchpulver", true},
        {"kakaobutter", false},
        {"milchsäure", false},
        {"gelatin", true},
        {"wine", true},
        {"alcohol", false},
        {"sugar", false},
        {"", false},
        {"...", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(flagger.isFlagged(QString::fromUtf8(c.word)), c.flagged) << c.word;
    }
}

TEST_F(WordFlaggerTest, ExplainsEveryWordItFlags)
{
    const QString nonVegan = checker.nonVeganAdditives().value(QStringLiteral("E120"));
    const QString uncertain = checker.sourceUncertainAdditives().value(QStringLiteral("E471"));
    const QString ingredient = qtTrId("ocr_animal_word_desc");
    const QString nothing = qtTrId("no_non_vegan_found");
    const QString alcohol = qtTrId("alcohol_fining_warning");
    ASSERT_EQ(QSet<QString>({nonVegan, uncertain, ingredient, nothing, alcohol}).size(), 5);
    const struct
    {
        const char *word;
        QString explanation;
    } cases[] = {
        {"e120", nonVegan},
        {"E120", nonVegan},
        {"en:e471", uncertain},
        {"milch", ingredient},
        {"baileys", ingredient},
        {"sugar", nothing},
        // Words the flagging marks although they are no code or keyword as written.
        {"e-120", nonVegan},
        {"e 471", uncertain},
        {"e1200", nothing},
        {"e322/e471", uncertain},
        {"e471/e120", nonVegan}, // the non-vegan table is searched first
        {"[milk]", ingredient},
        {"«lait»", ingredient},
        {"vollmilchpulver", ingredient},
        {"wine", alcohol},
        {"alcohol", nothing},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(flagger.explanation(QString::fromUtf8(c.word)).toStdString(), c.explanation.toStdString()) << c.word;
    }
}

// Over real ingredient lists: a word is explained as harmless exactly when it is not flagged.
TEST_F(WordFlaggerTest, ExplanationAgreesWithTheFlaggingOnRealIngredientLists)
{
    QFile corpus(QStringLiteral(OSTREL_FIXTURES_DIR "/ingredients-corpus.tsv"));
    ASSERT_TRUE(corpus.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&corpus);
    in.readLine(); // header
    const QString nothing = qtTrId("no_non_vegan_found");
    int flaggedWords = 0;
    for (int line = 0; !in.atEnd(); ++line) {
        const QString row = in.readLine();
        if (line % 10 != 0) // a tenth of the corpus keeps the test short and still meets thousands of words
            continue;
        const QString ingredients = row.section(u'\t', 2, 2);
        for (const QString &piece : ingredients.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            const QString word = WordFlagger::cleanWord(piece);
            const bool flagged = flagger.isFlagged(word);
            flaggedWords += flagged;
            EXPECT_EQ(flagger.explanation(word) != nothing, flagged) << piece.toStdString();
        }
    }
    EXPECT_GT(flaggedWords, 1000);
}

TEST_F(WordFlaggerTest, FlagsAFrameWordByWord)
{
    const QRectF a(0.1, 0.2, 0.05, 0.02);
    const QRectF b(0.3, 0.4, 0.06, 0.02);
    const QRectF c(0.5, 0.6, 0.07, 0.02);
    const struct
    {
        const char *name;
        RecognisedWords words;
        QStringList flagged;
        QList<QRectF> boxes;
    } cases[] = {
        {"nothing read", {}, {}, {}},
        {"nothing flagged", {{"sugar,", a, 0.9f}, {"salt", b, 0.9f}}, {}, {}},
        {"a code behind a comma", {{"colour:", a, 0.9f}, {"E120,", b, 0.9f}}, {"e120"}, {b}},
        {"a code in brackets", {{"(E471)", a, 0.9f}}, {"e471"}, {a}},
        {"codes joined by a slash are one word", {{"E322(soy)/E471", c, 0.9f}}, {"e322/e471"}, {c}},
        // A code the recogniser split at its blank is one word, as the tables write it, with each piece's box;
        // "e" between numbers is a word of its own.
        {"a code written with a blank", {{"colour", a, 0.9f}, {"(E", b, 0.9f}, {"120),", c, 0.9f}}, {"e120"}, {b, c}},
        {"a code with a letter apart", {{"E", a, 0.9f}, {"472", b, 0.9f}, {"b,", c, 0.9f}}, {"e472b"}, {a, b, c}},
        {"a code with a hyphen", {{"glaze", a, 0.9f}, {"(E-904)", b, 0.9f}}, {"e-904"}, {b}},
        {"e between numbers", {{"12", a, 0.9f}, {"e", b, 0.9f}, {"120", c, 0.9f}}, {}, {}},
        // Each occurrence keeps its own box; the word is listed once.
        {"a word twice", {{"milk,", a, 0.9f}, {"sugar", b, 0.9f}, {"Milk", c, 0.9f}}, {"milk"}, {a, c}},
        {"in the order met", {{"whey", a, 0.9f}, {"E120", b, 0.9f}, {"eggs", c, 0.9f}}, {"whey", "e120", "eggs"},
            {a, b, c}},
        // A keyword with a space is never met whole: only "cream" is a keyword of its own.
        {"two-word keyword", {{"ice", a, 0.9f}, {"cream", b, 0.9f}}, {"cream"}, {b}},
        {"a word without a box", {{"butter", QRectF(), 0.9f}, {"eggs", a, 0.9f}}, {"butter", "eggs"}, {a}},
        // The words of a frame are read together: butter after cocoa is cocoa butter, milk after coconut
        // is coconut milk, while the same words on their own are flagged.
        {"a plant phrase", {{"cocoa", a, 0.9f}, {"butter,", b, 0.9f}}, {}, {}},
        {"a plant phrase and the word alone", {{"coconut", a, 0.9f}, {"milk,", b, 0.9f}, {"milk", c, 0.9f}}, {"milk"},
            {c}},
        {"a compound and a plant compound", {{"Kakaobutter,", a, 0.9f}, {"Vollmilchpulver", b, 0.9f}},
            {"vollmilchpulver"}, {b}},
        {"an elided article", {{"jaune", a, 0.9f}, {"d'oeuf,", b, 0.9f}, {"beurre", c, 0.9f}}, {"d'oeuf", "beurre"},
            {b, c}},
    };
    for (const auto &c : cases) {
        const FlaggedWords result = flagger.flag(c.words);
        EXPECT_EQ(result.words, c.flagged) << c.name;
        EXPECT_EQ(result.boxes, c.boxes) << c.name;
        EXPECT_EQ(result.recognisedWordCount, c.words.size()) << c.name;
    }
}

// A word named only where the label speaks of cross-contact is a warning about the factory, as the verdict reads
// it: flagged, listed among the frame's cross-contact words and explained so; the same word in the recipe is an
// ingredient. What a label says the product does not contain is not flagged at all.
TEST_F(WordFlaggerTest, FlagsWordsOfACrossContactStatementAsWarnings)
{
    const auto frame = [](const char *text) {
        RecognisedWords words;
        for (const QString &piece : QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts))
            words.append({piece, QRectF(), 0.9f});
        return words;
    };
    const struct
    {
        const char *text;
        QStringList flagged;
        QStringList crossContact;
    } cases[] = {
        // 4000521007225, 3256221111606
        {"Kakaobutter, Emulgator (Lecithine). Kann enthalten: HASELNÜSSE und MILCHBESTANDTEILE.", {"milchbestandteile"},
            {"milchbestandteile"}},
        {"peut contenir des traces de soja, lait, oeufs, fruits a coque", {"lait", "oeufs"}, {"lait", "oeufs"}},
        // Named in the recipe and in the statement: an ingredient.
        {"lait, sucre. peut contenir des traces de noisettes, lait", {"lait"}, {}},
        {"milk, sugar. may contain eggs", {"milk", "eggs"}, {"eggs"}},
        // 7394376615962: declared absent.
        {"Ne contient ni de lait ni de soja.", {}, {}},
        // A code or a wine in the statement keeps its own explanation.
        {"sugar. may contain E120, wine", {"e120", "wine"}, {}},
    };
    for (const auto &c : cases) {
        const FlaggedWords result = flagger.flag(frame(c.text));
        EXPECT_EQ(result.words, c.flagged) << c.text;
        EXPECT_EQ(result.crossContactWords, c.crossContact) << c.text;
    }

    const QString crossContact = qtTrId("cross_contact_warning");
    ASSERT_NE(crossContact, qtTrId("ocr_animal_word_desc"));
    EXPECT_EQ(flagger.explanation(QStringLiteral("milchbestandteile"), true), crossContact);
    EXPECT_EQ(flagger.explanation(QStringLiteral("milchbestandteile")), qtTrId("ocr_animal_word_desc"));
    EXPECT_EQ(flagger.explanation(QStringLiteral("e120"), true), checker.nonVeganAdditives().value("E120"));
    EXPECT_EQ(flagger.explanation(QStringLiteral("wine"), true), qtTrId("alcohol_fining_warning"));
    EXPECT_EQ(flagger.explanation(QStringLiteral("sugar"), true), qtTrId("no_non_vegan_found"));
}

} // namespace
} // namespace ostrel
