#include "app/AppContext.h"

#include "platform/Localisation.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace ostrel
