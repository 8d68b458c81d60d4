// The settings tab in the screenshot tool: the form's top in every theme (only the swatches' checkmark
// follows the theme), the rest of the form as a user scrolls down, the icon credits and the allergen sheet.

#include "Screens.h"
#include "ShellShots.h"

#include "data/AvoidanceSettings.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <algorithm>
#include <memory>

namespace screenshots {

namespace {

// Scrolls the form so that `y` of its content is at the top, or to its end when that comes first.
void scrollFormTo(QQuickItem *scroll, qreal y)
{
    const qreal last = std::max<qreal>(0, scroll->property("contentHeight").toReal() - scroll->height());
    scroll->setProperty("contentY", std::min(y, last));
}

} // namespace

ShotTally renderSettings(const ShellShotContext &context)
{
    std::unique_ptr<QObject> root
        = stackHarness(context.engine, "Ostrel.App", "white", {{"showSettings", "SettingsView { bottomMargin: 49 }"}});
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window)
        return {0, 1};
    ostrel::ProductViewModel &model = context.store.productViewModel();
    ostrel::SettingsStore &settings = context.store.settings();

    // Some switches on and some off, so both looks show; the tool's own choice is put back afterwards.
    const QStringList &keys = ostrel::avoidanceSettingsKeys();
    QList<bool> kept;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        kept.append(settings.boolValue(keys.at(i)));
        settings.setBool(keys.at(i), i % 3 == 0);
    }

    Screens shots(window, context.output, QStringLiteral("settings"));
    QQuickItem *page = shots.show("showSettings",
        {{QStringLiteral("productViewModel"), QVariant::fromValue<QObject *>(&model)},
            {QStringLiteral("settings"), QVariant::fromValue<QObject *>(&settings)},
            {QStringLiteral("supportEmail"), QStringLiteral("support@ostrel.example")},
            {QStringLiteral("developerName"), QStringLiteral("The Ostrel developers")},
            {QStringLiteral("iconCreditSite"), QStringLiteral("lucide.dev")}});
    auto *scroll = child(page, "settingsScroll");
    auto *controller = page ? qvariant_cast<QObject *>(page->property("controller")) : nullptr;
    if (shots.check(scroll && controller, QStringLiteral("settings form"))) {
        settleAndDelete(300);
        shots.grabInEveryTheme(model, QStringLiteral("top"));

        // The rest of the form, a window at a time with a little overlap, as a user scrolling down sees it.
        const qreal step = scroll->height() * 0.85;
        const qreal last = scroll->property("contentHeight").toReal() - scroll->height();
        int part = 2;
        for (qreal y = step; y < last + step && part < 8; y += step, ++part) {
            scrollFormTo(scroll, y);
            settle(150);
            shots.grab(QStringLiteral("settings_scrolled_%1").arg(part));
        }
        shots.check(part > 2, QStringLiteral("settings form taller than the window"));

        // The icon credits over the top of the form.
        scrollFormTo(scroll, 0);
        controller->setProperty("showingPopover", true);
        settleAndDelete(400);
        auto *popover = child<QObject>(page, "iconsPopover");
        if (shots.check(popover && popover->property("opened").toBool(), QStringLiteral("icon credits")))
            shots.grab(QStringLiteral("settings_icons_popover"));
        controller->setProperty("showingPopover", false);
        settleAndDelete(300);

        // The allergen sheet, once its cards have made their entrance.
        QMetaObject::invokeMethod(controller, "openAllergies");
        settleAndDelete(2500);
        auto *sheet = child<QObject>(page, "allergySheet");
        if (shots.check(sheet && sheet->property("opened").toBool(), QStringLiteral("allergen sheet")))
            shots.grab(QStringLiteral("settings_allergy_sheet"));
        QMetaObject::invokeMethod(controller, "closeAllergies");
        settleAndDelete(500);
    }

    shots.clear();
    settleAndDelete(100);
    for (qsizetype i = 0; i < keys.size(); ++i)
        settings.setBool(keys.at(i), kept.at(i));
    return {shots.written(), shots.problems()};
}

} // namespace screenshots
