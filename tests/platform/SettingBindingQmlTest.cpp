/*
 * Checks that a QML screen and a C++ SettingBinding over one SettingsStore read and change the
 * same keys. An INI file is seeded with text values, a store opens it, and a QML object built from
 * kScreen gets that store as an initial property for its two bindings. Writes made in C++ through
 * the store must show in the screen's derived properties, and writes made by the screen's
 * functions must reach both the store and the C++ binding. The file has to be written before the
 * store opens, since the first expectations depend on the seeded values.
 */
#include "platform/SettingBinding.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Links in the statically built QML plugin so that the "import Ostrel.Platform" line of kScreen
// resolves; without it the component fails to create.
Q_IMPORT_QML_PLUGIN(Ostrel_PlatformPlugin)

namespace ostrel {
namespace {

// A screen's view of two keys, the way QML pages bind them.
constexpr char kScreen[] = R"(
import QtQml
import Ostrel.Platform
QtObject {
    id: screen
    property SettingsStore store
    property SettingBinding onboarded: SettingBinding {
        store: screen.store; key: "hasCompletedOnboarding"; defaultValue: false
    }
    property SettingBinding allergies: SettingBinding {
        store: screen.store; key: "selectedAllergies"; defaultValue: []
    }
    property bool showsMainView: onboarded.value ? true : false
    property int chosenCount: allergies.value.length
    function choose(titles) { allergies.value = titles }
    function chooseNutsAndSesame() { allergies.value = ["Nuts", "Sesame"] }
}
)";

TEST(SettingBindingQmlTest, QmlScreenAndCxxControllerFollowTheSameKeys)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    {
        // As left by an earlier run: in the file every value is text.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The seed holds the text "false" and a single bare string where a list is meant, the two
        // shapes the bindings must turn into a bool and a one-item list by the type of their
        // defaults.
        file.write("[General]\nhasCompletedOnboarding=false\nselectedAllergies=Gluten\n");
    }
    SettingsStore store(path);
    SettingBinding controllerView(&store, QStringLiteral("selectedAllergies"), QStringList {});

    QQmlEngine engine;
    // Adds the resource path searched for QML modules so the engine can find Ostrel.Platform.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(kScreen, QUrl());
    std::unique_ptr<QObject> screen(
        component.createWithInitialProperties({{QStringLiteral("store"), QVariant::fromValue(&store)}}));
    // On failure the QML compile or import errors are printed.
    ASSERT_TRUE(screen) << component.errorString().toStdString();

    // showsMainView tests the value for truth, so the text "false" passed on unconverted would
    // read as true; chosenCount of 1 shows "Gluten" came back as a one-item list.
    EXPECT_FALSE(screen->property("showsMainView").toBool()) << "a stored \"false\" must not read as true";
    EXPECT_EQ(screen->property("chosenCount").toInt(), 1);

    // A write made in C++ through the store must reach the QML property with no action from the
    // screen.
    store.setBool(QStringLiteral("hasCompletedOnboarding"), true);
    EXPECT_TRUE(screen->property("showsMainView").toBool());

    QMetaObject::invokeMethod(
        screen.get(), "choose", Q_ARG(QVariant, QVariant(QStringList {QStringLiteral("Soy"), QStringLiteral("Milk")})));
    EXPECT_EQ(screen->property("chosenCount").toInt(), 2);
    EXPECT_EQ(store.stringListValue(QStringLiteral("selectedAllergies")),
        (QStringList {QStringLiteral("Soy"), QStringLiteral("Milk")}));
    // controllerView is a separate binding on the same key, so the QML write must reach it through
    // the store.
    EXPECT_EQ(controllerView.value().toStringList(), (QStringList {QStringLiteral("Soy"), QStringLiteral("Milk")}));

    // An array literal written in QML is stored as a list of strings too.
    QMetaObject::invokeMethod(screen.get(), "chooseNutsAndSesame");
    EXPECT_EQ(screen->property("chosenCount").toInt(), 2);
    EXPECT_EQ(controllerView.value().toStringList(), (QStringList {QStringLiteral("Nuts"), QStringLiteral("Sesame")}));

    // An empty QVariantList still stores the key, and stringListValue then returns an empty list
    // rather than the "x" fallback.
    QMetaObject::invokeMethod(screen.get(), "choose", Q_ARG(QVariant, QVariant(QVariantList {})));
    EXPECT_EQ(screen->property("chosenCount").toInt(), 0);
    EXPECT_TRUE(store.contains(QStringLiteral("selectedAllergies")));
    EXPECT_TRUE(store.stringListValue(QStringLiteral("selectedAllergies"), {QStringLiteral("x")}).isEmpty());
}

} // namespace
} // namespace ostrel
