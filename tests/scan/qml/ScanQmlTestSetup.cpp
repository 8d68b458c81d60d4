#include "FixtureServices.h"

#include "scan/text/TextDetections.h"

#include <QQmlEngine>

namespace {

// Publishes into an ingredient scan's results as its recognition would, for screens whose camera is simulated.
class IngredientScanTestHelper : public QObject
{
    Q_OBJECT

public:
    /// A frame that flagged words (they must be non-empty to count as flagged).
    Q_INVOKABLE void publishWords(ostrel::TextDetections *detections, const QStringList &words)
    {
        ostrel::FlaggedWords frame;
        frame.words = words;
        frame.recognisedWordCount = int(words.size());
        detections->publish(frame);
    }
    /// A frame that read words and flagged none.
    Q_INVOKABLE void publishNothingFlagged(ostrel::TextDetections *detections)
    {
        ostrel::FlaggedWords frame;
        frame.recognisedWordCount = 3;
        detections->publish(frame);
    }
};

} // namespace

void ostrelQmlTestSetup(QQmlEngine *engine)
{
    // No camera in tests: the fixture's scanners have a simulated one, which delivers no frames and never opens a
    // device.
    ostrel::test::FixtureServices::install(engine);
    static IngredientScanTestHelper *ingredientScan = nullptr;
    if (!ingredientScan) {
        ingredientScan = new IngredientScanTestHelper; // lives for the whole run, as the services do
        // A test-only type: the test executable has no QML module of its own to declare it in.
        qmlRegisterSingletonInstance("Ostrel.ScanTest", 1, 0, "IngredientScanTest", ingredientScan);
    }
}

#include "ScanQmlTestSetup.moc"
