/*
 * Tests the text recogniser. It covers the region of interest in normalised frame coordinates and
 * the mapping of locale names to Tesseract language codes, including languages without data.
 * Rendered labels must be read with word boxes on their ink, even when the label is turned. Blank
 * frames and a cancelled recogniser must read nothing. The worker path must take a submitted frame
 * to flagged words published on a detections holder.
 */
#include "scan/text/TextRecognizer.h"

#include "IngredientRenders.h"
#include "engine/AdditiveChecker.h"
#include "scan/text/TextDetections.h"
#include "scan/text/TextScanWorker.h"

#include "WaitUntil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QTransform>

namespace ostrel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The square's side is nine tenths of the shorter side. For 1920x1080 that is 0.9 × 1080 = 972
// pixels, which is 972/1920 = 0.50625 of the width, centred at x = (1 − 0.50625)/2 = 0.246875 and
// y = 0.05. An empty size gives the whole frame.
TEST(TextRecognizerRegion, IsTheCentredSquareOfNineTenthsOfTheShorterSide)
{
    const struct
    {
        QSize frame;
        QRectF region;
    } cases[] = {
        {QSize(1920, 1080), QRectF(0.246875, 0.05, 0.50625, 0.9)},
        {QSize(3840, 2160), QRectF(0.246875, 0.05, 0.50625, 0.9)},
        {QSize(1080, 1920), QRectF(0.05, 0.246875, 0.9, 0.50625)},
        {QSize(1000, 1000), QRectF(0.05, 0.05, 0.9, 0.9)},
        {QSize(), QRectF(0, 0, 1, 1)},
    };
    for (const auto &c : cases) {
        const QRectF region = TextRecognizer::regionOfInterest(c.frame);
        EXPECT_NEAR(region.x(), c.region.x(), 1e-12) << c.frame.width() << "x" << c.frame.height();
        EXPECT_NEAR(region.y(), c.region.y(), 1e-12) << c.frame.width() << "x" << c.frame.height();
        EXPECT_NEAR(region.width(), c.region.width(), 1e-12) << c.frame.width() << "x" << c.frame.height();
        EXPECT_NEAR(region.height(), c.region.height(), 1e-12) << c.frame.width() << "x" << c.frame.height();
    }
}

TEST(TextRecognizerLanguages, MapLocaleNamesToTesseractData)
{
    // The application's recognition languages map to these codes in this order.
    EXPECT_THAT(TextRecognizer::tesseractLanguages(TextRecognizer::recognitionLanguages()),
        ElementsAre("nld", "ara", "spa", "slv", "ita", "deu", "eng"));
    // Case is ignored and both "_" and "-" separate the region. The two English locales give one
    // code, and a language without a mapping is dropped.
    EXPECT_THAT(TextRecognizer::tesseractLanguages({"fr_FR", "pt-BR", "EN-gb", "en-US", "tlh-001"}),
        ElementsAre("fra", "por", "eng"));
}

TEST(TextRecognizerLanguages, LeavesOutLanguagesWithoutDataAndReadsNothingWithoutAny)
{
    TextRecognizer::Settings settings = TextRecognizer::defaultSettings();
    // "xxx" has no data, so it is skipped while English still loads.
    settings.languages = QStringList {"xxx", "eng"};
    const TextRecognizer partly(settings);
    EXPECT_TRUE(partly.isReady());
    EXPECT_THAT(partly.loadedLanguages(), ElementsAre("eng"));

    settings.languages = QStringList {"xxx"};
    // With no language loaded, the recogniser is not ready, and reading returns an empty list
    // rather than failing.
    TextRecognizer none(settings);
    EXPECT_FALSE(none.isReady());
    const QImage frame = test::renderIngredientFrame({});
    EXPECT_THAT(none.recognise(frame, QRectF(0, 0, 1, 1)), IsEmpty());
}

// Lines of text on a card, turned by a few degrees as a hand holds it, with "MILK" among them at a known
// place, and "EGGS" outside the region of interest. Returns the frame and the normalised box of MILK's ink.
std::pair<QImage, QRectF> labelWithMilk(QSize size, qreal angle)
{
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(QColor(240, 238, 230));
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    // One thirty-sixth of the height, for example 30 pixels on a 1080-pixel frame.
    font.setPixelSize(size.height() / 36);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // At 3 % of the width, left of the region, which starts at about 24.7 % on a landscape frame.
    // It must therefore never be read.
    painter.drawText(QPointF(0.03 * size.width(), 0.5 * size.height()), QStringLiteral("EGGS"));

    const QRectF region = TextRecognizer::regionOfInterest(size);
    // The turn is about the region's centre in pixels, so the text stays inside the region.
    const QPointF centre(region.center().x() * size.width(), region.center().y() * size.height());
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(angle);
    turn.translate(-centre.x(), -centre.y());
    painter.setTransform(turn);
    // The lines start 5 % of the region's width in from its left edge and 10 % of its height down
    // from its top.
    const qreal left = (region.x() + 0.05 * region.width()) * size.width();
    const qreal lineHeight = 1.3 * font.pixelSize();
    qreal baseline = (region.y() + 0.1 * region.height()) * size.height();
    const QString filler = QStringLiteral("sugar, wheat flour, water, salt, yeast, sunflower oil, rice");
    // For 1080 pixels, the first baseline is 0.14 × 1080 = 151.2, and each line adds 39. MILK's
    // line therefore lands at 151.2 + 8 × 39 = 463.2.
    for (int line = 0; line < 8; ++line, baseline += lineHeight)
        painter.drawText(QPointF(left, baseline), filler);
    const QFontMetrics metrics(font);
    const QString before = QStringLiteral("cocoa, ");
    // MILK starts after the advance of "cocoa, " on the same baseline.
    const QPointF milkAt(left + metrics.horizontalAdvance(before), baseline);
    painter.drawText(QPointF(left, baseline), before + QStringLiteral("MILK, vanilla"));
    // The tight box is relative to the baseline origin. It is moved to MILK's place and then
    // turned, so its bounding rectangle encloses the turned ink before it is normalised by the
    // frame size.
    const QRectF ink = turn.mapRect(QRectF(metrics.tightBoundingRect(QStringLiteral("MILK"))).translated(milkAt));
    return {frame,
        QRectF(
            ink.x() / size.width(), ink.y() / size.height(), ink.width() / size.width(), ink.height() / size.height())};
}

// Loading the language data takes a few hundred milliseconds: the reading tests share one recogniser.
class TextRecognizerReading : public ::testing::Test
{
protected:
    static TextRecognizer &recognizer()
    {
        // Built on first use and kept until the program exits, so the language data loads once for
        // all reading tests.
        static TextRecognizer shared;
        return shared;
    }
};

TEST_F(TextRecognizerReading, PlacesWordsInFrameCoordinatesAndReadsOnlyTheRegion)
{
    ASSERT_TRUE(recognizer().isReady());
    const struct
    {
        QSize size;
        qreal angle;
    } cases[] = {{QSize(1920, 1080), 0}, {QSize(3840, 2160), 0}, {QSize(1920, 1080), 3}, {QSize(1920, 1080), -4}};
    for (const auto &c : cases) {
        const auto [frame, milk] = labelWithMilk(c.size, c.angle);
        const std::string name = std::to_string(c.size.width()) + " at " + std::to_string(c.angle) + " degrees";
        QStringList read;
        QRectF milkBox;
        for (const RecognisedWord &word : recognizer().recognise(frame, TextRecognizer::regionOfInterest(c.size))) {
            read.append(word.text);
            // The comma is read as part of the word, so the word compared is "MILK,".
            if (word.text == QStringLiteral("MILK,")) {
                milkBox = word.box;
                EXPECT_GT(word.confidence, 0.8f) << name;
            }
        }
        EXPECT_TRUE(read.contains(QStringLiteral("MILK,"))) << name << ": " << read.join(u' ').toStdString();
        EXPECT_FALSE(read.join(u' ').contains(QStringLiteral("EGGS"))) << name;
        // The box covers MILK's ink and is centred on it; the comma makes it a little wider and deeper.
        const QTransform toPixels = QTransform::fromScale(c.size.width(), c.size.height());
        const QRectF readPixels = toPixels.mapRect(milkBox);
        const QRectF inkPixels = toPixels.mapRect(milk);
        const QRectF covered = readPixels.intersected(inkPixels);
        // More than 90 % of the ink's area must lie inside the reported box.
        EXPECT_GT(covered.width() * covered.height() / (inkPixels.width() * inkPixels.height()), 0.9) << name;
        // The centres must lie within half the ink's height of each other.
        EXPECT_LT(QLineF(readPixels.center(), inkPixels.center()).length(), 0.5 * inkPixels.height()) << name;
    }
}

TEST_F(TextRecognizerReading, FindsNoWordsWhereNothingIsPrinted)
{
    // Each entry pairs a name for the failure message with a frame that holds no text.
    for (const auto &[name, frame] : test::framesWithoutText()) {
        QStringList read;
        for (const RecognisedWord &word : recognizer().recognise(frame, TextRecognizer::regionOfInterest(frame.size())))
            read.append(word.text);
        EXPECT_THAT(read, IsEmpty()) << name.toStdString();
    }
}

TEST_F(TextRecognizerReading, ACancelledRecognizerReadsNothing)
{
    // A recogniser of its own: the cancel outlasts the next call, so cancelling the shared one
    // would blank the later tests.
    TextRecognizer recognizer;
    test::IngredientRender render;
    render.text = test::ingredientLists().first().second;
    const QImage frame = test::renderIngredientFrame(render);
    const QRectF region = TextRecognizer::regionOfInterest(frame.size());
    // The first read must find words, so the empty read after the cancel shows the cancel's
    // effect.
    ASSERT_FALSE(recognizer.recognise(frame, region).isEmpty());
    recognizer.cancel();
    EXPECT_THAT(recognizer.recognise(frame, region), IsEmpty());
}

// The whole path with the real recogniser: a rendered list in a camera frame ends as flagged words, with
// their boxes, published on the main thread.
TEST_F(TextRecognizerReading, WorkerPublishesTheFlaggedWordsOfARenderedList)
{
    const AdditiveChecker checker;
    TextDetections detections;
    TextScanWorker worker(checker, &detections);
    test::IngredientRender render;
    render.text = QStringLiteral("Ingredients: sugar, skimmed milk, cocoa butter, emulsifier (E471), colour: E120.");
    // The result arrives later, published on the main thread, so the test waits on the holder's
    // flag.
    worker.submitFrame(test::renderIngredientFrame(render));

    // Loading six languages and reading a frame take seconds, and ten times that in the sanitizer build on a busy
    // machine: the bound is only there so that a fault ends the test.
    ASSERT_TRUE(test::waitUntil([&] { return detections.hasDetectedWords(); }, std::chrono::minutes(2)));
    // Cocoa butter is a plant fat: its "butter" is not flagged.
    EXPECT_EQ(detections.detectedText(), QStringLiteral("milk e471 e120"));
    const QRectF region = TextRecognizer::regionOfInterest(render.frameSize);
    // One box for each of the three flagged words, each of them inside the region of interest.
    ASSERT_EQ(detections.boundingBoxes().size(), 3);
    for (const QRectF &box : detections.boundingBoxes())
        EXPECT_TRUE(region.contains(box)) << box.x() << "," << box.y();
}

} // namespace
} // namespace ostrel
