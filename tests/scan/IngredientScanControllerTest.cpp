/*
 * Tests IngredientScanController wired to a TextDetections it publishes into. A recogniser factory
 * makes FixedRecognizer objects, and where the camera matters, FakeCameraDevice instances write
 * what they are asked to do into m_cameraLog. Most tests stand in for the reading pipeline by
 * publishing FlaggedWords straight into m_detections. The tests cover how the instructions card
 * holds back the result sheet, retry and save, the recogniser's lifetime as activity, detections
 * and camera source change, zoom, focus and torch, where the missing-camera message shows, and the
 * instruction rows.
 */
#include "scan/ingredient/IngredientScanController.h"

#include "CameraFakes.h"
#include "platform/Console.h"
#include "platform/Localisation.h"
#include "scan/text/TextDetections.h"
#include "scan/text/WordRecognizer.h"

#include "WaitUntil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <memory>
#include <optional>

namespace ostrel {
namespace {

using namespace std::chrono_literals;
using test::FakeAbilities;
using test::FakeCameraDevice;
using test::waitUntil;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Reads the same words from every frame, and counts how many of its kind are alive (the ~90 MB a real one holds).
class FixedRecognizer final : public WordRecognizer
{
public:
    // The counter is shared, so the test can count instances made and destroyed inside the
    // controller. It is atomic so the test can read it whatever thread a recogniser lives on.
    FixedRecognizer(RecognisedWords words, std::shared_ptr<std::atomic<int>> alive)
        : m_words(std::move(words))
        , m_alive(std::move(alive))
    {
        ++*m_alive;
    }
    ~FixedRecognizer() override { --*m_alive; }

    // Image and region are ignored: every frame yields the same words.
    RecognisedWords recognise(const QImage &, const QRectF &) override { return m_words; }
    void cancel() override { }

private:
    RecognisedWords m_words;
    std::shared_ptr<std::atomic<int>> m_alive;
};

// One box per word, spaced 0.1 apart across the middle, with the recognised count equal to the
// number of words.
FlaggedWords flagged(const QStringList &words)
{
    FlaggedWords frame;
    frame.words = words;
    frame.recognisedWordCount = int(words.size());
    for (qsizetype i = 0; i < words.size(); ++i)
        frame.boxes.append(QRectF(0.1 * qreal(i), 0.5, 0.05, 0.02));
    return frame;
}

// Three words read and none flagged: the case that shows the "no flagged ingredients" text.
FlaggedWords readButNothingFlagged()
{
    FlaggedWords frame;
    frame.recognisedWordCount = 3;
    return frame;
}

class IngredientScanControllerTest : public ::testing::Test
{
protected:
    IngredientScanControllerTest()
    {
        m_screen.setDetections(&m_detections);
        m_screen.setRecognizerFactory([this] {
            // The camera test expects "milk" from these two, so flagging must keep "MILK." as
            // "milk" and drop "Sugar,".
            return std::make_unique<FixedRecognizer>(
                RecognisedWords {{QStringLiteral("Sugar,"), QRectF(0.1, 0.1, 0.1, 0.05), 0.9f},
                    {QStringLiteral("MILK."), QRectF(0.3, 0.1, 0.1, 0.05), 0.9f}},
                m_alive);
        });
    }

    void useFakeCamera(const FakeAbilities &abilities)
    {
        // The abilities are captured by value, and m_device follows the most recently made fake.
        // Being a QPointer, it becomes null once that fake is destroyed.
        m_screen.camera()->setDeviceFactory([this, abilities](QVideoSink *sink) {
            auto device = std::make_unique<FakeCameraDevice>(abilities, sink, &m_cameraLog);
            m_device = device.get();
            return device;
        });
    }

    Localisation m_localisation {QStringLiteral("en")};
    TextDetections m_detections;
    std::shared_ptr<std::atomic<int>> m_alive = std::make_shared<std::atomic<int>>(0);
    QStringList m_cameraLog;
    QPointer<FakeCameraDevice> m_device;
    // Declared last, so it is destroyed first, before the detections and counter it uses.
    IngredientScanController m_screen;
};

TEST_F(IngredientScanControllerTest, ResultsWhileTheCardIsUpWaitForGotIt)
{
    EXPECT_TRUE(m_screen.instructionsShown());
    EXPECT_FALSE(m_screen.sheetShown());

    // While the card is up, the text updates but the sheet stays closed.
    m_detections.publish(flagged({QStringLiteral("milk"), QStringLiteral("e120")}));
    EXPECT_FALSE(m_screen.sheetShown()) << "the card is up";
    EXPECT_EQ(m_screen.detectedText(), QStringLiteral("milk e120"));

    m_screen.dismissInstructions();
    EXPECT_FALSE(m_screen.instructionsShown());
    EXPECT_TRUE(m_screen.sheetShown()) << "got it opens the panel on the result that is there";
}

TEST_F(IngredientScanControllerTest, AFirstFrameThatFlagsNothingStillOpensThePanelAfterGotIt)
{
    m_screen.dismissInstructions();
    EXPECT_FALSE(m_screen.sheetShown()) << "no result yet";

    m_detections.publish(readButNothingFlagged());
    EXPECT_TRUE(m_screen.sheetShown());
    EXPECT_EQ(m_screen.detectedText(), qtTrId("ocr_no_flagged_ingredients_found"));
}

TEST_F(IngredientScanControllerTest, RetryClosesThePanelClearsTheResultsAndTheNextResultReopensIt)
{
    m_screen.dismissInstructions();
    m_detections.publish(flagged({QStringLiteral("milk")}));
    ASSERT_TRUE(m_screen.sheetShown());

    QStringList cleared;
    // The three connections record the order of the change signals during the reset.
    QObject::connect(&m_detections, &TextDetections::boundingBoxesChanged, [&] { cleared.append("boxes"); });
    QObject::connect(&m_detections, &TextDetections::detectedTextChanged, [&] { cleared.append("text"); });
    QObject::connect(&m_detections, &TextDetections::hasDetectedWordsChanged, [&] { cleared.append("flag"); });
    // As the panel's retry does: close, then reset.
    m_screen.closeSheet();
    m_screen.resetDetection();
    EXPECT_FALSE(m_screen.sheetShown());
    // The reset must signal boxes, then text, then the flag.
    EXPECT_THAT(cleared, ElementsAre("boxes", "text", "flag"));
    EXPECT_EQ(m_detections.detectedText(), QString());
    EXPECT_TRUE(m_detections.boundingBoxes().isEmpty());
    EXPECT_FALSE(m_detections.hasDetectedWords());
    EXPECT_FALSE(m_screen.sheetShown()) << "the flag falling opens nothing";

    // The same word again: the flag rises anew and the panel comes back.
    m_detections.publish(flagged({QStringLiteral("milk")}));
    EXPECT_TRUE(m_screen.sheetShown());
}

TEST_F(IngredientScanControllerTest, SavePassesExactlyTheCurrentTextAndOnlyWhenEnabled)
{
    QStringList saved;
    QObject::connect(
        &m_screen, &IngredientScanController::saveScanResult, [&](const QString &text) { saved.append(text); });
    m_detections.publish(flagged({QStringLiteral("milk"), QStringLiteral("e120")}));
    // With saving disabled, this emits nothing.
    m_screen.save();
    EXPECT_TRUE(saved.isEmpty()) << "the tab offers no save";

    m_screen.setSaveEnabled(true);
    m_screen.save();
    m_detections.reset();
    m_detections.publish(readButNothingFlagged());
    m_screen.save();
    m_detections.reset();
    m_screen.save();
    // Each enabled save emits the text current at that moment: two words, the "nothing flagged"
    // message, then the empty text left after reset.
    EXPECT_THAT(saved, ElementsAre("milk e120", qtTrId("ocr_no_flagged_ingredients_found"), ""));
}

TEST_F(IngredientScanControllerTest, TheRecogniserLivesOnlyWhileTheScreenIsActive)
{
    useFakeCamera({});
    EXPECT_FALSE(m_screen.isRecognising());
    EXPECT_TRUE(waitUntil([&] { return *m_alive == 0; }, 100ms)) << "nothing made before the screen shows";

    // Two rounds show that a released recogniser is made again on the next activation.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        m_screen.setActive(true);
        EXPECT_TRUE(m_screen.isRecognising());
        EXPECT_TRUE(waitUntil([&] { return *m_alive == 1; }));

        m_screen.setActive(false);
        EXPECT_FALSE(m_screen.isRecognising());
        EXPECT_TRUE(waitUntil([&] { return *m_alive == 0; })) << "released when the screen hides";
    }

    // Without results to publish into, or from a simulated camera that delivers no frames, nothing is read.
    m_screen.setDetections(nullptr);
    m_screen.setActive(true);
    EXPECT_FALSE(m_screen.isRecognising());
    m_screen.setDetections(&m_detections);
    EXPECT_TRUE(m_screen.isRecognising());
    // A simulated source stops reading and releases the recogniser, and an empty source starts
    // reading again.
    m_screen.setCameraSource(QStringLiteral("simulated"));
    EXPECT_FALSE(m_screen.isRecognising());
    EXPECT_TRUE(waitUntil([&] { return *m_alive == 0; }));
    m_screen.setCameraSource(QString());
    EXPECT_TRUE(m_screen.isRecognising());
}

TEST_F(IngredientScanControllerTest, CameraFramesAreReadAtCloseRangeAndTheirFlaggedWordsPublished)
{
    // With zoom up to 5 and near focus available, the log must show zoom 2 and near focus.
    useFakeCamera({.maximumZoom = 5.0, .nearFocus = true});
    m_screen.setActive(true);

    ASSERT_TRUE(waitUntil([&] { return m_detections.hasDetectedWords(); }));
    EXPECT_EQ(m_detections.detectedText(), QStringLiteral("milk"));
    EXPECT_THAT(m_cameraLog, Contains("zoom 2"));
    EXPECT_THAT(m_cameraLog, Contains("focus near"));
    EXPECT_TRUE(m_screen.camera()->isRunning());

    m_screen.setActive(false);
    EXPECT_FALSE(m_screen.camera()->isRunning());
}

TEST_F(IngredientScanControllerTest, TorchShowsWhatTheDeviceHasAndGoesOffWhenTheScreenHides)
{
    const struct
    {
        const char *name;
        FakeAbilities abilities;
        bool available;
        bool onAfterTap;
    } cases[] = {
        {"with a torch", {.torch = true}, true, true},
        {"torch refuses", {.torch = true, .torchRefuses = true}, true, false},
        {"without a torch", {}, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so "torch on" and "torch off" are looked for only among this case's
        // commands.
        m_cameraLog.clear();
        useFakeCamera(c.abilities);
        m_screen.setActive(true);
        ASSERT_TRUE(waitUntil([&] { return m_screen.camera()->isRunning(); }));
        EXPECT_EQ(m_screen.torchAvailable(), c.available);
        EXPECT_FALSE(m_screen.torchOn());
        EXPECT_EQ(m_screen.torchSymbol(), QStringLiteral("bolt.slash.fill"));

        m_screen.toggleTorch();
        EXPECT_EQ(m_screen.torchOn(), c.onAfterTap);
        EXPECT_EQ(
            m_screen.torchSymbol(), c.onAfterTap ? QStringLiteral("bolt.fill") : QStringLiteral("bolt.slash.fill"));
        if (!c.available) {
            EXPECT_THAT(m_cameraLog, Not(Contains("torch on"))) << "a device without a torch is not asked";
        }

        // Another hand switches it: the button follows the device.
        if (c.available && !c.abilities.torchRefuses) {
            // Stands for a change made outside the controller; the button state must follow it.
            m_device->switchTorchByHand(false);
            EXPECT_FALSE(m_screen.torchOn());
            m_screen.toggleTorch();
            EXPECT_TRUE(m_screen.torchOn());
        }

        // Deactivating must turn the torch off, and must tell the device only if the torch was on.
        m_screen.setActive(false);
        EXPECT_FALSE(m_screen.torchOn());
        if (c.onAfterTap) {
            EXPECT_THAT(m_cameraLog, Contains("torch off"));
        }
    }
}

// Without a camera the preview's message would sit under the card's dimming, behind the instructions: the card
// carries it while it is up, the preview once it is gone; with a camera neither shows one.
TEST_F(IngredientScanControllerTest, TheMissingCameraMessageShowsInTheCardWhileItIsUpThenOnThePreview)
{
    const struct
    {
        const char *name;
        QString source;
        std::optional<FakeAbilities> device; // none: the machine has no camera
        QString key;
    } cases[] = {
        {"no camera on the machine", QString(), std::nullopt, QStringLiteral("camera_unavailable")},
        {"a source that cannot be read", QStringLiteral("/nonexistent/label.png"), FakeAbilities {},
            QStringLiteral("camera_source_unreadable")},
        {"a camera that fails", QString(), FakeAbilities {.startFails = true}, QStringLiteral("camera_failed")},
        {"a camera", QString(), FakeAbilities {}, QString()},
    };
    // Captures the lines a failing camera writes to the console.
    ConsoleCapture console; // the camera's failure lines
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh controller for each case, so no message state carries over from the case before.
        IngredientScanController screen;
        screen.setDetections(&m_detections);
        screen.setRecognizerFactory([this] { return std::make_unique<FixedRecognizer>(RecognisedWords {}, m_alive); });
        // Capturing the case by reference holds only for this iteration. A null device stands for
        // a machine without a camera.
        screen.camera()->setDeviceFactory([this, &c](QVideoSink *sink) -> std::unique_ptr<CameraDevice> {
            if (!c.device)
                return nullptr;
            return std::make_unique<FakeCameraDevice>(*c.device, sink, &m_cameraLog);
        });
        screen.setCameraSource(c.source);
        int changes = 0;
        QObject::connect(&screen, &IngredientScanController::cameraMessageChanged, [&changes] { ++changes; });

        // Before the camera starts nothing is known to be missing.
        EXPECT_FALSE(screen.cameraMessageInCard());
        EXPECT_FALSE(screen.cameraMessageOnPreview());

        screen.setActive(true);
        const bool missing = !c.key.isEmpty();
        // Only a working camera reaches the running state, so only then is there something to wait
        // for.
        if (!missing) {
            EXPECT_TRUE(waitUntil([&] { return screen.camera()->isRunning(); }));
        }
        EXPECT_EQ(screen.cameraMessageKey(), c.key);
        EXPECT_EQ(screen.cameraMessageInCard(), missing);
        EXPECT_FALSE(screen.cameraMessageOnPreview()) << "never both at once";
        if (missing) {
            EXPECT_GE(changes, 1);
        }

        // The count is reset so the dismissal itself must signal the message moving to the
        // preview.
        changes = 0;
        screen.dismissInstructions();
        EXPECT_FALSE(screen.cameraMessageInCard());
        EXPECT_EQ(screen.cameraMessageOnPreview(), missing);
        EXPECT_GE(changes, 1);
        EXPECT_EQ(screen.cameraMessageKey(), c.key);
        screen.setActive(false);
    }
}

TEST_F(IngredientScanControllerTest, InstructionRowsNumberTheirKeys)
{
    // Three rows numbered "1" to "3", with keys instruction_1 to instruction_3.
    const QVariantList rows = IngredientScanController::instructionRows();
    ASSERT_EQ(rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QVariantMap row = rows.at(i).toMap();
        EXPECT_EQ(row.value(QStringLiteral("number")).toString(), QString::number(i + 1));
        EXPECT_EQ(row.value(QStringLiteral("textKey")).toString(), QStringLiteral("instruction_%1").arg(i + 1));
    }
}

} // namespace
} // namespace ostrel
