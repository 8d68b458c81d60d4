#include "MapShots.h"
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
// from it, over each theme. The sheet's map is given tiles, places and a location on loopback, as a user's
// map gets them from the network, so it shows what a user sees.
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

        LoopbackMap mapServices;
        QMetaObject::invokeMethod(controller, "openMap");
        settleAndDelete(700);
        QObject *sheet = page->property("mapSheet").value<QObject *>();
        QObject *content = sheet ? sheet->property("contentObject").value<QObject *>() : nullptr;
        QObject *map = content ? content->property("map").value<QObject *>() : nullptr;
        QObject *model = map ? map->property("viewModel").value<QObject *>() : nullptr;
        if (model) {
            const QVariantMap properties = mapServices.screenProperties(QStringLiteral("places"));
            for (auto it = properties.cbegin(); it != properties.cend(); ++it)
                map->setProperty(it.key().toLatin1().constData(), it.value());
        }
        QElapsedTimer waited;
        waited.start();
        const auto found = [model] {
            return model->property("locations").toList().size() == 4 && !model->property("searching").toBool();
        };
        while (model && !found() && waited.elapsed() < 5000)
            settle(20);
        if (shots.check(sheet && sheet->property("opened").toBool() && model && found(),
                QStringLiteral("the map sheet over home with its places"))) {
            // The fit around the places is animated, and the tiles of where it ends still have to load.
            settleAndDelete(900);
            shots.grabInEveryTheme(context.store.productViewModel(), QStringLiteral("map_sheet"), 150);
        }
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
