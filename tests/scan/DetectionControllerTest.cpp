/*
 * Tests DetectionController, which turns recognised text into word chips, a count line and
 * per-word explanation sheets, and also IngredientButtonController's press timing. The fixture's
 * English Localisation is what lets qtTrId return the English texts the expectations compare
 * against. Timed steps are driven by a ManualMainQueue advanced by hand, so delays are checked to
 * the millisecond without real waiting. Each test gets a fresh fixture, so no panel state carries
 * over from one test to the next.
 */
#include "scan/ingredient/DetectionController.h"
#include "scan/ingredient/IngredientButtonController.h"
#include "scan/text/WordFlagger.h"

#include "engine/AdditiveChecker.h"
#include "platform/ColourContrast.h"
#include "platform/Localisation.h"
#include "platform/ManualMainQueue.h"
#include "platform/Theme.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSet>

namespace ostrel {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using Body = DetectionController::Body;

class DetectionControllerTest : public ::testing::Test
{
protected:
    // Declared before m_panel, so it is constructed first and destroyed last.
    Localisation m_localisation {QStringLiteral("en")};
    DetectionController m_panel;
};

TEST_F(DetectionControllerTest, SentinelsGiveTheAllClearCardAndOtherTextIsSplitIntoWords)
{
    // The sentinels are the translated texts themselves; qtTrId returns the bare id when nothing
    // translates it, so the assertion below stops the test from passing on ids alone.
    const QString nothingFlagged = qtTrId("ocr_no_flagged_ingredients_found");
    const QString noNonVegan = qtTrId("no_non_vegan_found");
    ASSERT_NE(nothingFlagged, QStringLiteral("ocr_no_flagged_ingredients_found")) << "the English table is installed";
    // An empty countText means the count line is not checked for that case, as for the two
    // sentinel-with-more cases.
    const struct
    {
        const char *name;
        QString text;
        Body body;
        QStringList words;
        QString countText;
    } cases[] = {
        {"empty", QString(), Body::NothingRead, {}, QStringLiteral("0 ingredients found")},
        {"only white space", QStringLiteral(" \n\t "), Body::NothingRead, {}, QStringLiteral("0 ingredients found")},
        {"nothing-flagged text", nothingFlagged, Body::AllClear, {}, QStringLiteral("0 ingredients found")},
        {"no-non-vegan text", noNonVegan, Body::AllClear, {}, QStringLiteral("0 ingredients found")},
        // Only the exact texts are sentinels: anything around them makes words of them.
        {"sentinel with a word", nothingFlagged + QStringLiteral(" milk"), Body::Words,
            nothingFlagged.split(u' ') + QStringList {QStringLiteral("milk")}, QString()},
        {"sentinel with a trailing space", noNonVegan + u' ', Body::Words, noNonVegan.split(u' '), QString()},
        {"spaces and a line break", QStringLiteral("  milk \n e120 "), Body::Words,
            {QStringLiteral("milk"), QStringLiteral("e120")}, QStringLiteral("2 ingredients found")},
        {"tabs and other breaks", QStringLiteral("whey\te471\r\ngelatin\u2028honey"), Body::Words,
            {QStringLiteral("whey"), QStringLiteral("e471"), QStringLiteral("gelatin"), QStringLiteral("honey")},
            QStringLiteral("4 ingredients found")},
    };
    // One panel serves every case, so each setDetectedText must replace the body, words and chips
    // the previous case left behind.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_panel.setDetectedText(c.text);
        EXPECT_EQ(m_panel.body(), c.body);
        EXPECT_EQ(m_panel.isNothingFlagged(), c.body == Body::AllClear);
        EXPECT_EQ(m_panel.detectedWords(), c.words);
        if (!c.countText.isEmpty()) {
            EXPECT_EQ(m_panel.countText(), c.countText);
        }
        // Asserted so that a size mismatch stops the case before the loop below indexes chips by
        // the words' positions.
        ASSERT_EQ(m_panel.chips().size(), c.words.size());
        for (qsizetype i = 0; i < c.words.size(); ++i)
            EXPECT_EQ(m_panel.chips().at(i).toMap().value(QStringLiteral("word")).toString(), c.words.at(i));
    }
}

TEST_F(DetectionControllerTest, CountLineFollowsTheTranslatedPatternAndWritesTheNumberByLocale)
{
    QStringList words;
    // 1200 words, "e100" to "e1299", so the count reaches four digits and must show the English
    // group separator.
    for (int i = 0; i < 1200; ++i)
        words.append(QStringLiteral("e%1").arg(100 + i));
    m_panel.setDetectedText(words.join(u' '));
    EXPECT_EQ(m_panel.countText(), QStringLiteral("1,200 ingredients found"));

    int changes = 0;
    // Connected only after the text is set, so changes counts the pattern change alone.
    QObject::connect(&m_panel, &DetectionController::countTextChanged, [&] { ++changes; });
    // The pattern takes the number through %lld; setting it rewrites the current count once, hence
    // exactly one countTextChanged.
    m_panel.setCountPattern(QStringLiteral("Gefunden: %lld"));
    EXPECT_EQ(m_panel.countText(), QStringLiteral("Gefunden: 1,200"));
    EXPECT_EQ(changes, 1);
}

TEST_F(DetectionControllerTest, ExplainsEveryFlaggedWordByWhatFlaggedIt)
{
    // The additive texts come from AdditiveChecker's tables and the others from translations, so
    // the cases follow those sources rather than fixed strings.
    const AdditiveChecker checker;
    const QString nonVeganAdditive = checker.nonVeganAdditives().value(QStringLiteral("E120"));
    const QString uncertainAdditive = checker.sourceUncertainAdditives().value(QStringLiteral("E471"));
    const QString nonVeganIngredient = qtTrId("ocr_animal_word_desc");
    const QString harmless = qtTrId("no_non_vegan_found");
    // Present and different texts are required, or a case could pass with the wrong kind of
    // explanation chosen.
    ASSERT_FALSE(nonVeganAdditive.isEmpty());
    ASSERT_FALSE(uncertainAdditive.isEmpty());
    ASSERT_NE(nonVeganAdditive, uncertainAdditive);
    ASSERT_NE(nonVeganIngredient, harmless);

    // Case and an "en:" prefix make no difference, e.g. "EN:E471" gets the E471 text, while
    // "e1200" is no table code and gets the harmless text.
    const struct
    {
        const char *word;
        QString explanation;
    } cases[] = {
        {"e120", nonVeganAdditive},
        {"E120", nonVeganAdditive},
        {"en:e471", uncertainAdditive},
        {"EN:E471", uncertainAdditive},
        {"milch", nonVeganIngredient},
        {"baileys", nonVeganIngredient},
        {"lard", nonVeganIngredient},
        {"sugar", harmless},
        {"en:sugar", harmless},
        // Words the live flagging marks: a code with a hyphen, two codes in one word, brackets; a longer
        // number is no code of the tables.
        {"e-120", nonVeganAdditive},
        {"e1200", harmless},
        {"e322/e471", uncertainAdditive},
        {"[milk]", nonVeganIngredient},
        {"(whey).", nonVeganIngredient},
    };
    // No text is set first, so explanation depends on the word alone, not on what the panel shows.
    for (const auto &c : cases)
        EXPECT_EQ(m_panel.explanation(QString::fromUtf8(c.word)), c.explanation) << c.word;
}

// The host hands on which published words stood only in a cross-contact statement; their chips read as that
// warning, the other chips as before.
TEST_F(DetectionControllerTest, ExplainsAWordNamedOnlyInACrossContactStatementAsAWarning)
{
    const QString crossContact = qtTrId("cross_contact_warning");
    const QString ingredient = qtTrId("ocr_animal_word_desc");
    ASSERT_NE(crossContact, ingredient);
    // The cross-contact words are set after the text and are taken from it; "whey" is left out to
    // show the other chips keep their ingredient text.
    m_panel.setDetectedText(QStringLiteral("whey milk e120"));
    m_panel.setCrossContactWords({QStringLiteral("milk"), QStringLiteral("e120")});
    EXPECT_EQ(m_panel.explanation(QStringLiteral("milk")), crossContact);
    EXPECT_EQ(m_panel.explanation(QStringLiteral("whey")), ingredient);
    // An additive code keeps its table's text wherever it stood.
    EXPECT_EQ(m_panel.explanation(QStringLiteral("e120")), AdditiveChecker().nonVeganAdditives().value("E120"));
    // Opening the sheet for the word shows the same text explanation returns for it.
    m_panel.showExplanation(QStringLiteral("milk"));
    EXPECT_EQ(m_panel.explanationText(), crossContact);

    // With the list cleared, "milk" reads as an ingredient again: the explanation follows the
    // current list, not the one in force when the text was set.
    m_panel.setCrossContactWords({});
    EXPECT_EQ(m_panel.explanation(QStringLiteral("milk")), ingredient);
}

// The symbol beside the word says what it is: only a harmless word stands under the vegan leaf.
TEST_F(DetectionControllerTest, TheSheetsSymbolSaysWhatTheWordIs)
{
    m_panel.setDetectedText(QStringLiteral("butter gelatine milk e120 e471 wine sugar"));
    m_panel.setCrossContactWords({QStringLiteral("milk")});
    // Non-vegan ingredients and additives get the red octagon, cross-contact words,
    // source-uncertain additives and "wine" the orange triangle, and only the harmless "sugar" the
    // green leaf.
    const struct
    {
        const char *word;
        const char *symbol;
        QColor color;
    } cases[] = {
        {"butter", "xmark.octagon.fill", Theme::red()},
        {"gelatine", "xmark.octagon.fill", Theme::red()},
        {"e120", "xmark.octagon.fill", Theme::red()},
        {"milk", "exclamationmark.triangle.fill", Theme::orange()},
        {"e471", "exclamationmark.triangle.fill", Theme::orange()},
        {"wine", "exclamationmark.triangle.fill", Theme::orange()},
        {"sugar", "leaf.fill", Theme::green()},
    };
    for (const auto &c : cases) {
        // Each call replaces the previous word's symbol and colour, so the cases run in one panel
        // without closing the sheet.
        m_panel.showExplanation(QString::fromLatin1(c.word));
        EXPECT_EQ(m_panel.explanationSymbol(), QString::fromLatin1(c.symbol)) << c.word;
        EXPECT_EQ(m_panel.explanationColor(), c.color) << c.word;
    }
    // The symbol follows the word's kind, while butter's text is still the ordinary ingredient
    // description.
    m_panel.showExplanation(QStringLiteral("butter"));
    EXPECT_EQ(m_panel.explanationText(), qtTrId("ocr_animal_word_desc"));
}

TEST_F(DetectionControllerTest, NeverCallsAWordThatTheFlaggingFlagsHarmless)
{
    // Every word the recognition may publish for these pieces gets a real explanation.
    const AdditiveChecker checker;
    const WordFlagger flagger(checker);
    const QString harmless = qtTrId("no_non_vegan_found");
    const char *pieces[] = {"E120,", "(E471)", "E322(soy)/E471", "(E-120)", "[milk]", "Milch", "BAILEYS", "lard",
        "e904.", "\"whey\"", "e631*", "butter-"};
    // Each piece is cleaned as recognition would publish it, then must be flagged by WordFlagger
    // and must not get the harmless text, tying the explanations to the flagging.
    for (const char *piece : pieces) {
        const QString word = WordFlagger::cleanWord(QString::fromUtf8(piece));
        // Asserted so that a piece the cleaning or flagging no longer catches stops the test
        // instead of checking the explanation of an unflagged word.
        ASSERT_TRUE(flagger.isFlagged(word)) << piece;
        EXPECT_NE(m_panel.explanation(word), harmless) << piece << " published as " << word.toStdString();
    }
}

TEST_F(DetectionControllerTest, ChipColourIsStablePerWordAndFromThePalette)
{
    const QList<QColor> &palette = DetectionController::palette();
    // The palette pairs with the platform list by index: entry i is platform colour i or a shade
    // of it.
    ASSERT_EQ(palette.size(), 8);
    const QList<QColor> platform {DetectionController::accentColor(), Theme::blue(), Theme::indigo(), Theme::purple(),
        Theme::mint(), Theme::teal(), Theme::green(), Theme::cyan()};
    for (qsizetype i = 0; i < palette.size(); ++i) {
        // White words read on every chip, and a colour that already reads keeps its shade.
        EXPECT_GE(contrastRatio(Theme::white(), palette.at(i)), 4.5) << i;
        // A platform colour that already has 4.5 contrast with white is kept exactly; otherwise
        // only its hue must stay within 0.03, so the palette may darken it.
        if (contrastRatio(Theme::white(), platform.at(i)) >= 4.5)
            EXPECT_EQ(palette.at(i), platform.at(i)) << i;
        else
            EXPECT_NEAR(palette.at(i).hueF(), platform.at(i).hueF(), 0.03) << i;
    }
    // The info symbol beside the word, white at 0.85, reads as a symbol.
    for (const QColor &colour : palette) {
        // The symbol is white at 85 % opacity, composited over the chip and then measured against
        // the chip itself.
        QColor symbol = Theme::white();
        symbol.setAlphaF(0.85F);
        EXPECT_GE(contrastRatio(composite(symbol, colour), colour), 3.0) << colour.name().toStdString();
    }

    // Pinned by hand (FNV-1a 32-bit): the colours stay the same from run to run.
    EXPECT_EQ(DetectionController::wordHash(QString()), 2166136261u);
    // The empty word gives the FNV-1a offset basis 2166136261 and "a" checks one xor-and-multiply
    // step; any change to the hash would shift every word's colour.
    EXPECT_EQ(DetectionController::wordHash(QStringLiteral("a")), 0xe40c292cu);

    // A word keeps its colour wherever it stands and in every panel; the palette is used, not one colour.
    m_panel.setDetectedText(QStringLiteral("milk e120 gelatin whey honey e471 cochineal lard"));
    const QVariantList first = m_panel.chips();
    // The same eight words in reverse order, so chip i of the first text matches chip size-1-i of
    // the second.
    m_panel.setDetectedText(QStringLiteral("lard cochineal e471 honey whey gelatin e120 milk"));
    const QVariantList reversed = m_panel.chips();
    QSet<QRgb> used;
    for (qsizetype i = 0; i < first.size(); ++i) {
        const QVariantMap chip = first.at(i).toMap();
        const QVariantMap same = reversed.at(first.size() - 1 - i).toMap();
        EXPECT_EQ(chip.value(QStringLiteral("word")), same.value(QStringLiteral("word")));
        EXPECT_EQ(
            chip.value(QStringLiteral("color")).value<QColor>(), same.value(QStringLiteral("color")).value<QColor>());
        // The colour computed from the word alone equals the chip's, so a chip's position plays no
        // part in its colour.
        const QColor colour = DetectionController::chipColor(chip.value(QStringLiteral("word")).toString());
        EXPECT_EQ(chip.value(QStringLiteral("color")).value<QColor>(), colour);
        EXPECT_TRUE(palette.contains(colour));
        used.insert(colour.rgb());
    }
    // More than two distinct colours among eight words shows the hash spreads words over the
    // palette.
    EXPECT_GT(used.size(), 2);
}

TEST_F(DetectionControllerTest, EachTapOpensTheExplanationAnew)
{
    const QString nonVeganIngredient = qtTrId("ocr_animal_word_desc");
    m_panel.showExplanation(QStringLiteral("milk"));
    EXPECT_TRUE(m_panel.explanationShown());
    EXPECT_EQ(m_panel.explainedWord(), QStringLiteral("milk"));
    EXPECT_EQ(m_panel.explanationText(), nonVeganIngredient);
    // The serial changes with every showExplanation, even for the same word, so a view can tell a
    // reopened sheet from the one it showed.
    const int firstSheet = m_panel.explanationSerial();

    m_panel.closeExplanation();
    EXPECT_FALSE(m_panel.explanationShown());
    m_panel.showExplanation(QStringLiteral("milk"));
    EXPECT_TRUE(m_panel.explanationShown());
    EXPECT_NE(m_panel.explanationSerial(), firstSheet) << "the same word again is a new sheet";
}

TEST_F(DetectionControllerTest, RetryTurnsTheSymbolThenClosesThePanelBeforeResettingForEveryTap)
{
    ManualMainQueue queue;
    QStringList calls;
    QObject::connect(&m_panel, &DetectionController::dismissRequested, [&] { calls.append(QStringLiteral("close")); });
    QObject::connect(&m_panel, &DetectionController::retryRequested, [&] { calls.append(QStringLiteral("retry")); });

    m_panel.retry();
    EXPECT_TRUE(m_panel.scanAnimationShown()) << "at once";
    // The first retry starts at 0 ms and the second at 100 ms; each has its own 300 ms delay, so
    // the pairs come at 300 and 400 ms.
    queue.advanceBy(100ms);
    m_panel.retry();
    queue.advanceBy(199ms);
    // 299 ms have passed in all, one short of the first retry's delay.
    EXPECT_TRUE(calls.isEmpty()) << "nothing before 0.3 s";
    queue.advanceBy(1ms);
    EXPECT_THAT(calls, ElementsAre("close", "retry"));
    queue.advanceBy(100ms);
    EXPECT_THAT(calls, ElementsAre("close", "retry", "close", "retry"));
    // Neither retry turns the animation back off.
    EXPECT_TRUE(m_panel.scanAnimationShown()) << "never turned back";
}

TEST(IngredientButtonController, PressesAtOnceAndReleasesBeforeItsActionATenthLater)
{
    ManualMainQueue queue;
    IngredientButtonController chip;
    QList<bool> pressedAtAction;
    // Records whether the chip is still pressed when its action runs; false shows the release
    // comes first.
    QObject::connect(&chip, &IngredientButtonController::activated, [&] { pressedAtAction.append(chip.isPressed()); });

    chip.press();
    EXPECT_TRUE(chip.isPressed());
    queue.advanceBy(99ms);
    EXPECT_TRUE(pressedAtAction.isEmpty());
    EXPECT_TRUE(chip.isPressed());
    queue.advanceBy(1ms);
    EXPECT_THAT(pressedAtAction, ElementsAre(false));

    // Two quick taps: two actions, none dropped.
    chip.press();
    // Presses at 100 and 150 ms into this pair fire at 200 and 250 ms; after 150 ms both have
    // fired, which with the first action makes three.
    queue.advanceBy(50ms);
    chip.press();
    queue.advanceBy(100ms);
    EXPECT_THAT(pressedAtAction, ElementsAre(false, false, false));
}

} // namespace
} // namespace ostrel
