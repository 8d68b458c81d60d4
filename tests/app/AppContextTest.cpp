/*
 * Checks the composition root from the outside. An engine prepared by an AppContext resolves the
 * Ostrel QML modules, and its bound qsTrId texts follow language changes without being rebuilt.
 * Building the context installs the shared and per-library service registries. The product view
 * model appears only once the onboarding setting turns true, and it reaches C++ and QML through
 * ScreenServices with a single change signal. Destroying the context uninstalls every registry,
 * and the window icon and onboarding assets are compiled into resources.
 */
#include "app/AppContext.h"

#include "app/AppServices.h"
#include "data/ScreenServices.h"
#include "data/SettingsKeys.h"
#include "map/MapServices.h"
#include "platform/Localisation.h"
#include "platform/SettingsStore.h"
#include "product/ProductServices.h"
#include "report/ReportServices.h"
#include "scan/ScanServices.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// The statically linked QML plugins must be imported here, or the engine cannot resolve the Ostrel
// modules these tests import.
Q_IMPORT_QML_PLUGIN(Ostrel_AppPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_DataPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_PlatformPlugin)

namespace ostrel {
namespace {

TEST(AppContext, PreparedEngineLoadsOurModulesAndFollowsTheLanguage)
{
    AppContext context;
    QQmlEngine engine;
    // The component below imports Ostrel.Platform and reads Theme, so the engine is prepared
    // before any component is created.
    context.prepareEngine(engine);
    context.localisation().setLanguage(QStringLiteral("en"));

    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Ostrel.Platform\n"
                      "Text { text: qsTrId(\"home\"); font: Theme.headline }\n",
        QUrl());
    // Declared after the engine, the created Text is destroyed first, before the engine it belongs
    // to.
    std::unique_ptr<QObject> text(component.create());
    ASSERT_NE(text, nullptr) << component.errorString().toStdString();
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("Home"));

    // Without tables every key shows itself; bound texts must follow without being rebuilt.
    context.localisation().clear();
    // The same object changes text without being recreated, which proves the binding re-evaluates
    // when the tables change.
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("home"));
    context.localisation().setLanguage(QStringLiteral("en"));
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("Home"));
}

// The shared services and each screen library's own are installed complete; the shared ones hand out the view
// model the root makes when onboarding finishes, to C++ and to QML alike; gone with the context, none is left
// installed for a later engine to read.
TEST(AppContext, InstallsTheServicesOfEveryScreenLibraryAndTheyFollowTheViewModel)
{
    // The key is removed from the stored settings before and after the test, so the context starts
    // without a view model whatever an earlier test or run stored.
    const QString onboardingKey = hasCompletedOnboardingKey;
    SettingsStore().remove(onboardingKey);
    {
        AppContext context;
        ASSERT_EQ(context.productViewModel(), nullptr);
        ScreenServices *const shared = ScreenServices::installed();
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(shared->productViewModel(), nullptr);
        EXPECT_EQ(shared->settings(), &context.settings());
        EXPECT_NE(shared->lookupClient(), nullptr);
        // The spy is attached before the setting changes, so its count reflects only the
        // onboarding switch.
        QSignalSpy changes(shared, &ScreenServices::productViewModelChanged);
        ASSERT_NE(MapServices::installed(), nullptr);
        EXPECT_NE(MapServices::installed()->tileFetcher(), nullptr);
        EXPECT_NE(MapServices::installed()->placeSearch(), nullptr);
        EXPECT_NE(MapServices::installed()->locationProvider(), nullptr);
        ASSERT_NE(ReportServices::installed(), nullptr);
        EXPECT_NE(ReportServices::installed()->reportSender(), nullptr);
        ASSERT_NE(ProductServices::installed(), nullptr);
        EXPECT_NE(ProductServices::installed()->shareTarget(), nullptr);
        ASSERT_NE(ScanServices::installed(), nullptr);
        ASSERT_NE(AppServices::installed(), nullptr);
        EXPECT_NE(AppServices::installed()->urlOpener(), nullptr);
        EXPECT_NE(AppServices::installed()->reviewRequester(), nullptr);

        QQmlEngine engine;
        context.prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Ostrel.Data\n"
                          "QtObject { property QtObject viewModel: ScreenServices.productViewModel }\n",
            QUrl());
        std::unique_ptr<QObject> reader(component.create());
        ASSERT_NE(reader, nullptr) << component.errorString().toStdString();
        // The QML reader is created while no view model exists, so its later value comes from the
        // binding updating and not from a fresh read.
        EXPECT_EQ(reader->property("viewModel").value<QObject *>(), nullptr);

        // The pager's finish button.
        context.settings().setBool(onboardingKey, true);
        ASSERT_NE(context.productViewModel(), nullptr);
        EXPECT_EQ(shared->productViewModel(), context.productViewModel());
        // Exactly one notification: creating the view model must not signal twice.
        EXPECT_EQ(changes.count(), 1);
        EXPECT_EQ(reader->property("viewModel").value<QObject *>(), context.productViewModel());
    }
    // With the context gone, every registry reads null again, so a later engine cannot pick up
    // dangling services.
    EXPECT_EQ(ScreenServices::installed(), nullptr);
    EXPECT_EQ(AppServices::installed(), nullptr);
    EXPECT_EQ(ScanServices::installed(), nullptr);
    EXPECT_EQ(ProductServices::installed(), nullptr);
    EXPECT_EQ(MapServices::installed(), nullptr);
    EXPECT_EQ(ReportServices::installed(), nullptr);
    SettingsStore().remove(onboardingKey);
}

TEST(AppContext, TheWindowIconAndTheOnboardingAssetsAreBuiltIn)
{
    // The icon main() gives the window, drawn from the program's own resources.
    const QIcon icon(QStringLiteral(":/icon/ostrel.svg"));
    ASSERT_FALSE(icon.isNull());
    // Rendering a 64 by 64 pixmap checks that the SVG actually draws, not merely that the resource
    // exists.
    EXPECT_FALSE(icon.pixmap(64, 64).isNull());
    // The animation names contain spaces and must match the resource paths exactly.
    for (const char *asset : {":/animations/Animation - 1.json", ":/animations/Animation - 2.json",
             ":/animations/Animation - 3.json", ":/images/onboard2.svg", ":/images/offline.svg"})
        EXPECT_TRUE(QFile::exists(QString::fromUtf8(asset))) << asset;
}

} // namespace
} // namespace ostrel
