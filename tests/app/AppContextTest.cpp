#include "app/AppContext.h"

#include "platform/Localisation.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Ostrel_AppPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_PlatformPlugin)

namespace ostrel {
namespace {

TEST(AppContext, PreparedEngineLoadsOurModulesAndFollowsTheLanguage)
{
    AppContext context;
    QQmlEngine engine;
    context.prepareEngine(engine);
    context.localisation().setLanguage(QStringLiteral("en"));

    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Ostrel.Platform\n"
                      "Text { text: qsTrId(\"home\"); font: Theme.headline }\n",
        QUrl());
    std::unique_ptr<QObject> text(component.create());
    ASSERT_NE(text, nullptr) << component.errorString().toStdString();
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("Home"));

    // Without tables every key shows itself; bound texts must follow without being rebuilt.
    context.localisation().clear();
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("home"));
    context.localisation().setLanguage(QStringLiteral("en"));
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("Home"));
}

TEST(AppContext, TheWindowIconAndTheOnboardingAssetsAreBuiltIn)
{
    // The icon main() gives the window, drawn from the program's own resources.
    const QIcon icon(QStringLiteral(":/icon/ostrel.svg"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.pixmap(64, 64).isNull());
    for (const char *asset : {":/animations/Animation - 1.json", ":/animations/Animation - 2.json",
             ":/animations/Animation - 3.json", ":/images/onboard2.svg", ":/images/offline.svg"})
        EXPECT_TRUE(QFile::exists(QString::fromUtf8(asset))) << asset;
}

} // namespace
} // namespace ostrel
