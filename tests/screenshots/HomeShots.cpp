#include "Screens.h"
#include "ShellShots.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

namespace screenshots {

namespace {

// Runs the event loop until the screen's shares are computed and its rings have come to rest: their arcs
// move for a second after each visit.
bool waitForShares(QObject *controller)
{
    QElapsedTimer waited;
    waited.start();
    while (controller && controller->property("sharesPending").toBool() && waited.elapsed() < 5000)
        settle(20);
    settleAndDelete(1300);
    return controller && !controller->property("sharesPending").toBool();
}

} // namespace

// The home screen on the full fixture history and on an empty one, in every theme, and the map sheet opened
// from it once. The map's services are the tool's (none), so the sheet shows the map screen without tiles or
// places and never reaches the network.
ShotTally renderHome(const ShellShotContext &context)
{
    std::unique_ptr<QObject> root = stackHarness(
        context.engine, "Ostrel.App", "white", {{"showHome", "HomeView { shown: true; bottomMargin: 49 }"}});
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window)
        return {0, 1};
    Screens shots(window, context.output, QStringLiteral("home"));

    const auto show = [&](ostrel::fixtures::FixtureStore &from) {
        return shots.show("showHome",
            {{QStringLiteral("productViewModel"), QVariant::fromValue<QObject *>(&from.productViewModel())},
                {QStringLiteral("settings"), QVariant::fromValue<QObject *>(&from.settings())}});
    };
    const auto controllerOf
        = [](const QQuickItem *page) { return page ? page->property("controller").value<QObject *>() : nullptr; };

    QQuickItem *page = show(context.store);
    QObject *controller = controllerOf(page);
    if (shots.check(waitForShares(controller) && controller->property("nonVeganPercent").toInt() > 0,
            QStringLiteral("the home screen's shares"))) {
        shots.grabInEveryTheme(context.store.productViewModel(), QStringLiteral("history"), 50);

        QMetaObject::invokeMethod(controller, "openMap");
        settleAndDelete(700);
        QObject *sheet = page->property("mapSheet").value<QObject *>();
        if (shots.check(
                sheet && sheet->property("opened").toBool() && sheet->property("contentObject").value<QObject *>(),
                QStringLiteral("the map sheet over home")))
            shots.grab(QStringLiteral("home_map_sheet"));
        QMetaObject::invokeMethod(controller, "closeMap");
        settleAndDelete(400);
    }

    controller = controllerOf(show(context.empty));
    if (shots.check(waitForShares(controller) && controller->property("nonVeganPercent").toInt() == 0,
            QStringLiteral("the home screen without history")))
        shots.grabInEveryTheme(context.empty.productViewModel(), QStringLiteral("empty"), 50);

    shots.clear();
    settleAndDelete(100);
    return {shots.written(), shots.problems()};
}

} // namespace screenshots
