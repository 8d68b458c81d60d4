// The main road through the whole application: its real composition root and main window, the product
// database played by a server on loopback with the recorded answers, and the camera played by pictures we
// render. Driven by clicks on the window, as a user would.
#include "BarcodePictures.h"
#include "IngredientRenders.h"
#include "LoopbackHttpServer.h"
#include "WaitUntil.h"
#include "app/AppContext.h"
#include "app/shell/WhatsNewController.h"
#include "data/PersistenceController.h"
#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "data/ScannedProduct.h"
#include "data/SettingsKeys.h"
#include "platform/BuildInfo.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Ostrel_AppPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_DataPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_ProductPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_ScanPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_PlatformPlugin)

namespace ostrel {
namespace {

using namespace std::chrono_literals;

// A recorded product whose verdict the data decides: an orange juice labelled vegan.
const QString knownCode = QStringLiteral("3123340003023");
// A code the product database does not know.
const QString unknownCode = QStringLiteral("4260123456788");

/// How the settings stand when the application starts.
enum class Start
{
    /// A user who finished onboarding and has seen this release's news: the window opens on the tabs.
    Onboarded,
    /// A new user: nothing stored yet.
    FirstRun,
};

/// The application as main() makes it, with the configuration given by the environment.
class RunningApplication
{
public:
    RunningApplication(const QUrl &databaseUrl, const QString &cameraSource, Start start = Start::Onboarded)
    {
        {
            SettingsStore settings;
            for (const QLatin1StringView key :
                {hasCompletedOnboardingKey, lastSeenWhatsNewReleaseIdKey, hasSeenReportFeatureIntroKey, runCountKey})
                settings.remove(key);
            if (start == Start::Onboarded) {
                settings.setBool(hasCompletedOnboardingKey, true);
                settings.setString(lastSeenWhatsNewReleaseIdKey,
                    WhatsNewController::releaseIdOf(QCoreApplication::applicationVersion(), buildIdentifier()));
            }
        }
        qputenv("OSTREL_OFF_API_BASE_URL", databaseUrl.toEncoded());
        // A literal address needs no name lookup: the application takes the network as present.
        qputenv("OSTREL_REACHABILITY_HOST", "127.0.0.1");
        qputenv("OSTREL_CAMERA_SOURCE", QFile::encodeName(cameraSource));
        m_context = std::make_unique<AppContext>();
        m_context->prepareEngine(m_engine);
        m_engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Ostrel/App/Main.qml")));
        if (!m_engine.rootObjects().isEmpty())
            m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().constFirst());
        if (m_window != nullptr) {
            m_window->show();
            std::ignore = QTest::qWaitForWindowExposed(m_window);
        }
    }

    ~RunningApplication()
    {
        // Screens go before the services they read.
        const auto roots = m_engine.rootObjects();
        for (QObject *root : roots)
            delete root;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_context.reset();
        for (const char *name : {"OSTREL_OFF_API_BASE_URL", "OSTREL_REACHABILITY_HOST", "OSTREL_CAMERA_SOURCE"})
            qunsetenv(name);
    }

    [[nodiscard]] QQuickWindow *window() const { return m_window; }
    [[nodiscard]] ProductViewModel &model() const { return *m_context->productViewModel(); }
    [[nodiscard]] AppContext &context() const { return *m_context; }

    /// The visible item of that name, anywhere in the window, popups included.
    [[nodiscard]] QQuickItem *shown(const QString &name) const
    {
        if (m_window == nullptr)
            return nullptr;
        const auto items = m_window->contentItem()->findChildren<QQuickItem *>(name);
        for (QQuickItem *item : items) {
            if (item->isVisible() && item->opacity() > 0)
                return item;
        }
        // Popups hang on the window's overlay, which is not a child of the content item.
        const auto everywhere = m_window->findChildren<QQuickItem *>(name);
        for (QQuickItem *item : everywhere) {
            if (item->isVisible() && item->opacity() > 0)
                return item;
        }
        return nullptr;
    }

    /// Whether nothing that carries the item is moving: no page of a StackView being pushed or popped, no sheet
    /// or pop-up in its entrance (a Popup is "opened" once its enter transition has finished; our pop-ups scale
    /// their card in from nothing and fade in).
    [[nodiscard]] static bool hasSettled(const QQuickItem *item)
    {
        for (const QQuickItem *at = item; at; at = at->parentItem()) {
            if (at->property("busy").toBool() || at->scale() != 1.0 || at->opacity() != 1.0)
                return false;
            const QObject *owner = at->parent();
            if (owner && owner->inherits("QQuickPopup") && !owner->property("opened").toBool())
                return false;
        }
        return true;
    }

    /// Waits until the item shows and clicks its centre, as the user would.
    [[nodiscard]] bool click(const QString &name, std::chrono::milliseconds bound = 10s)
    {
        QQuickItem *item = nullptr;
        if (!test::waitUntil([&] { return (item = shown(name)) != nullptr && item->width() > 0; }, bound))
            return false;
        // Let an entrance transition finish, so the click lands where the item rests.
        if (!test::waitUntil([&] { return hasSettled(item); }, bound))
            return false;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        return true;
    }

    /// The newest history entry's product, or null.
    [[nodiscard]] Product *newestProduct() const
    {
        const QList<ScannedProduct *> history = model().scannedProducts();
        return history.isEmpty() ? nullptr : history.constLast()->products();
    }

    /// The product detail screen shown now, or null.
    [[nodiscard]] QQuickItem *detailScreen() const { return shown(QStringLiteral("productDetailView")); }

private:
    std::unique_ptr<AppContext> m_context;
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
};

/// The camera's pictures: a label with a code, photographed on a table, and the list of ingredients.
class CameraPictures
{
public:
    CameraPictures()
    {
        test::PhotoSetup known;
        known.text = knownCode;
        known.modulePixels = 5;
        known.angle = 4;
        test::photo(known).save(knownPicture());

        // The unknown product: the camera shows its code first, then its ingredient list.
        QDir().mkpath(unknownFolder());
        test::PhotoSetup unknown;
        unknown.text = unknownCode;
        unknown.modulePixels = 5;
        test::photo(unknown).save(unknownFolder() + QStringLiteral("/1-barcode.png"));
        test::IngredientRender list;
        list.text = QStringLiteral("Ingredients: wheat flour, sugar, whole milk powder, eggs, palm oil, salt.");
        list.pixelSize = 34;
        test::renderIngredientFrame(list).save(unknownFolder() + QStringLiteral("/2-ingredients.png"));
    }

    [[nodiscard]] QString knownPicture() const { return m_folder.filePath(QStringLiteral("known.png")); }
    [[nodiscard]] QString unknownFolder() const { return m_folder.filePath(QStringLiteral("unknown")); }

private:
    QTemporaryDir m_folder;
};

TEST(EndToEndTest, AScannedCodeIsLookedUpStoredAndShownWithItsVerdict)
{
    const CameraPictures pictures;
    test::LoopbackHttpServer database;
    database.serveRecordedAnswers();
    RunningApplication app(database.baseUrl(), pictures.knownPicture());
    ASSERT_NE(app.window(), nullptr);
    ASSERT_EQ(app.newestProduct(), nullptr) << "the test needs an empty history";

    // The scan tab opens the scanner by itself on an empty history; the camera reads the label.
    ASSERT_TRUE(app.click(QStringLiteral("tab_scan")));
    ASSERT_TRUE(test::waitUntil([&] { return app.detailScreen() != nullptr; }, 20s))
        << "no detail screen after the scan; requests seen: " << database.requests().size();

    Product *stored = app.newestProduct();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->codeOrEmpty(), knownCode);
    EXPECT_EQ(app.detailScreen()->property("product").value<Product *>(), stored);
    ASSERT_EQ(database.requests().size() >= 1, true);
    EXPECT_EQ(database.requests().constFirst().encodedPath, "/api/v0/product/" + knownCode.toLatin1() + ".json");

    // The verdict card says what the recorded data decides: labelled vegan, nothing animal in it.
    auto *result = app.detailScreen()->findChild<QObject *>(QStringLiteral("resultView"));
    ASSERT_NE(result, nullptr);
    auto *title = result->findChild<QQuickItem *>(QStringLiteral("verdictTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->property("text").toString(), qtTrId("vegan_prod"));
}

TEST(EndToEndTest, AnUnknownProductIsStoredFromItsIngredientList)
{
    const CameraPictures pictures;
    // The database answers the unknown code as the real one does: HTTP 404 with a status 0 answer.
    test::LoopbackHttpServer database;
    database.serveRecordedAnswers();
    RunningApplication app(database.baseUrl(), pictures.unknownFolder());
    ASSERT_NE(app.window(), nullptr);

    ASSERT_TRUE(app.click(QStringLiteral("tab_scan")));
    if (app.newestProduct() != nullptr) { // an earlier test left history: the scanner waits for the button
        ASSERT_TRUE(app.click(QStringLiteral("scanToolbarButton")));
    }

    // The database does not hold the product; the pop-up says so and offers to read the ingredient list instead.
    ASSERT_TRUE(test::waitUntil([&] { return app.shown(QStringLiteral("popupTitle")) != nullptr; }, 20s));
    EXPECT_EQ(app.shown(QStringLiteral("popupTitle"))->property("text").toString(), qtTrId("product_not_found_title"));
    EXPECT_EQ(app.shown(QStringLiteral("popupMessage"))->property("text").toString(), qtTrId("product_not_found"));
    ASSERT_TRUE(app.click(QStringLiteral("popupTryIngredientScan"), 20s));
    ASSERT_TRUE(app.click(QStringLiteral("gotItButton")));

    // The camera moves on to the ingredient list; its non-vegan words are flagged. The recogniser's languages
    // load and a frame is read in seconds, ten times that in the sanitizer build on a busy machine.
    QObject *screen = app.shown(QStringLiteral("cameraView"));
    ASSERT_NE(screen, nullptr);
    auto *detections = screen->property("detections").value<QObject *>();
    ASSERT_NE(detections, nullptr);
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const QString text = detections->property("detectedText").toString().toLower();
            return text.contains(QStringLiteral("milk")) && text.contains(QStringLiteral("eggs"));
        },
        2min))
        << "flagged: " << detections->property("detectedText").toString().toStdString();
    const QString flagged = detections->property("detectedText").toString();

    ASSERT_TRUE(app.click(QStringLiteral("saveScanResultButton")));
    ASSERT_TRUE(test::waitUntil([&] { return app.detailScreen() != nullptr; }, 10s));

    Product *stored = app.newestProduct();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->codeOrEmpty(), unknownCode);
    EXPECT_EQ(stored->ingredientsOrEmpty(), flagged);
    EXPECT_EQ(app.detailScreen()->property("product").value<Product *>(), stored);
}

TEST(EndToEndTest, ALookupThatCouldNotBeDoneSaysSoAndKeepsBothWaysOut)
{
    const CameraPictures pictures;
    // A server that has gone: its port refuses connections.
    QUrl goneServer;
    {
        const test::LoopbackHttpServer gone;
        goneServer = gone.baseUrl();
    }
    RunningApplication app(goneServer, pictures.unknownFolder());
    ASSERT_NE(app.window(), nullptr);

    ASSERT_TRUE(app.click(QStringLiteral("tab_scan")));
    if (app.newestProduct() != nullptr) {
        ASSERT_TRUE(app.click(QStringLiteral("scanToolbarButton")));
    }

    // Not "not found": the database could not be asked.
    ASSERT_TRUE(test::waitUntil([&] { return app.shown(QStringLiteral("popupTitle")) != nullptr; }, 20s));
    EXPECT_EQ(app.shown(QStringLiteral("popupTitle"))->property("text").toString(), qtTrId("lookup_failed_title"));
    EXPECT_EQ(
        app.shown(QStringLiteral("popupMessage"))->property("text").toString(), qtTrId("lookup_failed_unreachable"));
    EXPECT_NE(qtTrId("lookup_failed_title"), QStringLiteral("lookup_failed_title")) << "English table not loaded";

    // The ingredient scan is offered all the same; its cover closes back to the tab.
    ASSERT_TRUE(app.click(QStringLiteral("popupTryIngredientScan")));
    ASSERT_TRUE(test::waitUntil([&] { return app.shown(QStringLiteral("cameraView")) != nullptr; }, 10s));
    ASSERT_TRUE(app.click(QStringLiteral("fallbackCloseButton")));
    EXPECT_TRUE(test::waitUntil([&] { return app.shown(QStringLiteral("cameraView")) == nullptr; }, 10s));
    EXPECT_FALSE(app.model().showingPopup());
}

TEST(EndToEndTest, ANewUserGoesFromOnboardingToEveryTabAndBack)
{
    // The camera shows a table without a code: the scanner stays open until it is closed.
    QTemporaryDir folder;
    test::PhotoSetup table;
    table.format = ZXing::BarcodeFormat::None;
    const QString picture = folder.filePath(QStringLiteral("table.png"));
    ASSERT_TRUE(test::photo(table).save(picture));
    const QUrl goneServer(QStringLiteral("http://127.0.0.1:9"));
    RunningApplication app(goneServer, picture, Start::FirstRun);
    ASSERT_NE(app.window(), nullptr);

    // Onboarding first, and no view model behind it yet.
    ASSERT_TRUE(test::waitUntil([&] { return app.shown(QStringLiteral("onboardingView")) != nullptr; }, 10s));
    EXPECT_EQ(app.context().productViewModel(), nullptr);
    EXPECT_EQ(app.shown(QStringLiteral("navigation")), nullptr);

    // Next, next, finish: the same window shows the tabs, on home.
    ASSERT_TRUE(app.click(QStringLiteral("onboardingNextButton")));
    ASSERT_TRUE(app.click(QStringLiteral("onboardingNextButton")));
    ASSERT_TRUE(app.click(QStringLiteral("onboardingNextButton")));
    ASSERT_TRUE(test::waitUntil([&] { return app.shown(QStringLiteral("navigation")) != nullptr; }, 10s));
    EXPECT_NE(app.context().productViewModel(), nullptr);
    EXPECT_TRUE(app.context().settings().boolValue(hasCompletedOnboardingKey));
    EXPECT_NE(app.shown(QStringLiteral("page_home")), nullptr);
    // The scan tab, made with the others, waits until it is chosen before it opens its scanner.
    EXPECT_EQ(app.shown(QStringLiteral("barcodeScannerSheet")), nullptr);

    // This release's news shows once, and "got it" records it as seen.
    ASSERT_TRUE(app.click(QStringLiteral("whatsNewGotIt")));
    ASSERT_TRUE(test::waitUntil([&] { return app.shown(QStringLiteral("whatsNewUpdateView")) == nullptr; }, 10s));
    EXPECT_FALSE(app.context().settings().stringValue(lastSeenWhatsNewReleaseIdKey).isEmpty());
    // This build has no report chat: the sheet did not introduce reports, so it does not mark them introduced.
    EXPECT_FALSE(app.context().settings().boolValue(hasSeenReportFeatureIntroKey));

    // Every tab, by its button, and home again.
    const struct
    {
        const char *tab;
        const char *page;
    } tabs[] = {{"tab_scan", "page_scan"}, {"tab_compare", "page_compare"},
        {"tab_ingredient_scan", "page_ingredient_scan"}, {"tab_settings", "page_settings"}, {"tab_home", "page_home"}};
    for (const auto &tab : tabs) {
        ASSERT_TRUE(app.click(QString::fromLatin1(tab.tab))) << tab.tab;
        EXPECT_TRUE(test::waitUntil([&] { return app.shown(QString::fromLatin1(tab.page)) != nullptr; }, 10s))
            << tab.page;
        // The scan tab opens its scanner by itself on an empty history (the store is shared by the tests of this
        // run, so it may not be): it decides as it comes into view, so its controller already knows; close the
        // scanner before the next tab.
        if (qstrcmp(tab.tab, "tab_scan") != 0)
            continue;
        QObject *scanView = app.shown(QString::fromLatin1(tab.page));
        ASSERT_NE(scanView, nullptr);
        auto *scanController = scanView->property("controller").value<QObject *>();
        ASSERT_NE(scanController, nullptr);
        if (scanController->property("showingScanner").toBool()) {
            ASSERT_TRUE(app.click(QStringLiteral("scannerCloseButton")));
            ASSERT_TRUE(
                test::waitUntil([&] { return app.shown(QStringLiteral("barcodeScannerSheet")) == nullptr; }, 10s));
        }
    }
}

// In the smallest window, notices that need more than a third of it scroll within that third: the screen under
// them keeps the rest.
TEST(EndToEndTest, NoticesLeaveTheSmallestWindowToItsScreen)
{
    test::LoopbackHttpServer database;
    RunningApplication app(database.baseUrl(), QStringLiteral("simulated"));
    ASSERT_NE(app.window(), nullptr);
    app.window()->resize(320, 480);
    auto *banner = app.window()->findChild<QQuickItem *>(QStringLiteral("storeNoticeBanner"));
    ASSERT_NE(banner, nullptr);
    auto *notice = banner->property("notice").value<QObject *>();
    ASSERT_NE(notice, nullptr);
    // A damaged store in a deep folder: the message and a path over many lines.
    notice->setProperty("filePath",
        QStringLiteral("/home/user") + QStringLiteral("/a-long-folder-name").repeated(12)
            + QStringLiteral("/ScannedProduct.sqlite"));
    notice->setProperty("problem", static_cast<int>(PersistenceController::LoadProblem::Damaged));

    auto *area = app.window()->findChild<QQuickItem *>(QStringLiteral("noticeArea"));
    auto *screen = app.window()->findChild<QQuickItem *>(QStringLiteral("rootContent"));
    ASSERT_NE(area, nullptr);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return banner->isVisible() && area->height() > 0; }));
    EXPECT_LE(area->height(), 480.0 / 3 + 0.5);
    EXPECT_GE(screen->height(), 480.0 - 480.0 / 3 - 8 - 0.5);
    // The rest of the notice is there to scroll to.
    EXPECT_GT(area->property("contentHeight").toReal(), area->height());
    EXPECT_TRUE(area->property("interactive").toBool());

    // Closed, the notice gives its room back.
    notice->setProperty("problem", static_cast<int>(PersistenceController::LoadProblem::None));
    ASSERT_TRUE(test::waitUntil([&] { return area->height() == 0; }));
    EXPECT_EQ(screen->height(), 480.0);
}

} // namespace
} // namespace ostrel
