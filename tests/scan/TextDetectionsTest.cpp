/*
 * Tests the holder of the text scan's result on screen. A frame with flagged words replaces the
 * shown words, boxes and cross-contact words. A frame with recognised but unflagged words shows
 * the nothing-found text only while no words are shown. A frame without words changes nothing.
 * Reset clears everything, the change signals come in a fixed order, and publishing an unchanged
 * result emits nothing.
 */
#include "scan/text/TextDetections.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Sets the recognised count three above the flagged count, so a flagged frame has always read more
// words than it flags. The last member is left empty.
FlaggedWords flagged(const QStringList &words, const QList<QRectF> &boxes)
{
    return {words, boxes, int(words.size()) + 3, {}};
}

// A frame with no flagged words, only a count of recognised ones. A count of zero stands for a
// frame where no text was read.
FlaggedWords nothingFlagged(int recognisedWords)
{
    return {{}, {}, recognisedWords, {}};
}

// Frames published one after another, and what the screen then holds.
TEST(TextDetectionsTest, KeepsFlaggedWordsUntilNewOnesComeAndIgnoresFramesWithoutWords)
{
    // Looked up through the same translation id the holder uses, so the test does not depend on
    // the language.
    const QString nothingText = qtTrId("ocr_no_flagged_ingredients_found");
    const QRectF a(0.1, 0.2, 0.05, 0.02);
    const QRectF b(0.3, 0.4, 0.06, 0.02);
    const struct
    {
        const char *step;
        FlaggedWords frame;
        QString text;
        QList<QRectF> boxes;
        bool hasWords;
    } steps[] = {
        {"a frame without any word says nothing", nothingFlagged(0), QString(), {}, false},
        {"words, none flagged", nothingFlagged(4), nothingText, {}, true},
        {"flagged words replace the nothing-flagged text", flagged({"milk", "e120"}, {a, b}), "milk e120", {a, b},
            true},
        {"a later frame without flags leaves them", nothingFlagged(6), "milk e120", {a, b}, true},
        {"nor does an empty frame", nothingFlagged(0), "milk e120", {a, b}, true},
        {"new flagged words replace the old", flagged({"e322/e471"}, {}), "e322/e471", {}, true},
    };
    // One holder for all steps: each expectation depends on what the earlier frames left.
    TextDetections detections;
    for (const auto &s : steps) {
        detections.publish(s.frame);
        EXPECT_EQ(detections.detectedText(), s.text) << s.step;
        EXPECT_EQ(detections.boundingBoxes(), s.boxes) << s.step;
        EXPECT_EQ(detections.hasDetectedWords(), s.hasWords) << s.step;
    }
}

// The words named only in cross-contact statements go with the words they belong to: replaced with them, kept
// while they stay, cleared by a reset.
TEST(TextDetectionsTest, KeepsTheCrossContactWordsOfTheWordsShowing)
{
    TextDetections detections;
    FlaggedWords first = flagged({"whey", "milk"}, {});
    first.crossContactWords = {"milk"};
    detections.publish(first);
    EXPECT_EQ(detections.crossContactWords(), QStringList {"milk"});
    // A frame without flags leaves the cross-contact words along with the words.
    detections.publish(nothingFlagged(5));
    EXPECT_EQ(detections.crossContactWords(), QStringList {"milk"});
    // New flagged words without cross-contact words clear the old ones.
    detections.publish(flagged({"milk"}, {}));
    EXPECT_TRUE(detections.crossContactWords().isEmpty());
    detections.publish(first);
    detections.reset();
    EXPECT_TRUE(detections.crossContactWords().isEmpty());
}

TEST(TextDetectionsTest, AScreenReactingToTheFlagReadsTheWholeResult)
{
    TextDetections detections;
    QString textWhenFlagged;
    QVariantList boxesWhenFlagged;
    // Reads the text and boxes from inside the flag's handler. This works only because the flag is
    // announced after both are already updated.
    QObject::connect(&detections, &TextDetections::hasDetectedWordsChanged, [&] {
        textWhenFlagged = detections.detectedText();
        boxesWhenFlagged = detections.boundingBoxList();
    });
    const QRectF box(0.25, 0.5, 0.1, 0.03);
    detections.publish(flagged({"whey"}, {box}));
    EXPECT_EQ(textWhenFlagged, QStringLiteral("whey"));
    EXPECT_EQ(boxesWhenFlagged, QVariantList {box});
}

TEST(TextDetectionsTest, ResetClearsEverythingAndTheNextFrameRaisesTheFlagAgain)
{
    TextDetections detections;
    detections.publish(flagged({"milk"}, {QRectF(0.1, 0.1, 0.1, 0.1)}));
    // The order the notifications come in: boxes, text, flag.
    QStringList changes;
    QObject::connect(&detections, &TextDetections::boundingBoxesChanged, [&] { changes.append("boxes"); });
    QObject::connect(&detections, &TextDetections::detectedTextChanged, [&] { changes.append("text"); });
    QObject::connect(&detections, &TextDetections::hasDetectedWordsChanged, [&] { changes.append("flag"); });

    detections.reset();
    EXPECT_EQ(detections.detectedText(), QString());
    EXPECT_TRUE(detections.boundingBoxes().isEmpty());
    EXPECT_FALSE(detections.hasDetectedWords());
    // Boxes, then text, then flag, so a handler of the flag sees the whole result.
    EXPECT_EQ(changes, QStringList({"boxes", "text", "flag"}));

    // The same words again: after a reset the panel must open anew, so the flag changes again.
    detections.publish(flagged({"milk"}, {QRectF(0.1, 0.1, 0.1, 0.1)}));
    EXPECT_TRUE(detections.hasDetectedWords());
    EXPECT_EQ(changes, QStringList({"boxes", "text", "flag", "boxes", "text", "flag"}));

    // Publishing an unchanged result notifies nobody.
    detections.publish(flagged({"milk"}, {QRectF(0.1, 0.1, 0.1, 0.1)}));
    // Still six: the third publish of equal words and boxes emitted nothing.
    EXPECT_EQ(changes.size(), 6);
}

} // namespace
} // namespace ostrel
