#include "FixtureProducts.h"

#include "data/Services.h"
#include "platform/Localisation.h"
#include "platform/ShareTarget.h"
#include "scan/TextDetections.h"

#include <QImage>
#include <QQmlEngine>
#include <QTemporaryDir>

namespace {

// Keeps what was shared, so a test can check the picture that reached it.
class RecordingShareTarget : public ostrel::ShareTarget
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QSize lastSize READ lastSize NOTIFY countChanged)

public:
    using ShareTarget::ShareTarget;
    void sharePicture(const QImage &picture) override
    {
        m_lastSize = picture.size();
        ++m_count;
        emit countChanged();
        emit notice(QStringLiteral("Shared picture %1").arg(m_count));
    }
    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] QSize lastSize() const { return m_lastSize; }

signals:
    void countChanged();

private:
    int m_count = 0;
    QSize m_lastSize;
};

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

// Everything the screens read, for the whole run: a store of fixture products in a temporary folder.
struct TestServices
{
    QTemporaryDir folder;
    ostrel::Localisation localisation {QStringLiteral("en")};
    ostrel::fixtures::FixtureStore store {folder.path(),
        ostrel::fixtures::handmadeProducts() + ostrel::fixtures::recordedProducts(QStringLiteral(OSTREL_SHARED_DIR))};
    RecordingShareTarget share;
    IngredientScanTestHelper ingredientScan;
    ostrel::Services services {&store.productViewModel(), &store.settings(), nullptr, &share};
};

} // namespace

void ostrelQmlTestSetup(QQmlEngine *engine)
{
    static TestServices *services = nullptr;
    if (!services) {
        services = new TestServices; // lives for the whole run; QML singletons point into it
        // A test-only type: the test executable has no QML module of its own to declare it in.
        qmlRegisterSingletonInstance("Ostrel.ScanTest", 1, 0, "IngredientScanTest", &services->ingredientScan);
    }
    // No camera in tests: a simulated one delivers no frames and never opens a device.
    services->services.setCameraSource(QStringLiteral("simulated"));
    ostrel::Services::install(&services->services);
    QObject::connect(&services->localisation, &ostrel::Localisation::languageChanged, engine, &QQmlEngine::retranslate);
}

#include "ScanQmlTestSetup.moc"
