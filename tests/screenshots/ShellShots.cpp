#include "ShellShots.h"
#include "Screens.h"

#include "app/shell/WhatsNewController.h"
#include "data/PersistenceController.h"
#include "data/SettingsKeys.h"
#include "platform/SettingsStore.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <memory>

namespace screenshots {

// The application's own window (Main.qml) over the fixture history: the tabs of the shell in every theme, the
// update sheet of a new release, and the notices of a history that cannot be kept and of settings that cannot be
// saved.
ShotTally renderShell(const ShellShotContext &context)
{
    ostrel::SettingsStore &settings = context.store.settings();
    const QString lastSeenKey = ostrel::lastSeenWhatsNewReleaseIdKey;
    // A release seen before: the window opens on the tabs without the sheet.
    ostrel::WhatsNewController release;
    settings.setString(lastSeenKey, release.releaseId());

    QQmlComponent component(&context.engine, QUrl(QStringLiteral("qrc:/qt/qml/Ostrel/App/Main.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    fitWindow(window);
    QObject *navigation = window ? window->findChild<QObject *>(QStringLiteral("navigation")) : nullptr;
    if (!navigation) {
        QTextStream(stderr) << "screenshot state not reached: the main window " << component.errorString() << '\n';
        return {0, 1};
    }
    Screens shots(window, context.output, QStringLiteral("app"));
    for (const auto &[tab, name] : {std::pair {0, "home"}, std::pair {4, "settings"}}) {
        navigation->setProperty("selectedTab", tab);
        settleAndDelete(1500);
        shots.grabInEveryTheme(context.store.productViewModel(), QString::fromLatin1(name));
    }

    // A new release: the sheet rises 0.6 s after the tabs come into view. Once in a build with a report chat, and
    // once in a build without one, where the sheet says nothing of reports.
    navigation->setProperty("selectedTab", 0);
    auto *whatsNew = qobject_cast<ostrel::WhatsNewController *>(navigation->property("whatsNew").value<QObject *>());
    if (shots.check(whatsNew != nullptr, QStringLiteral("the update sheet's controller"))) {
        ostrel::ReportSender *const reportSender = whatsNew->reportSender();
        for (const auto &[suffix, sender] :
            {std::pair {"", reportSender}, std::pair<const char *, ostrel::ReportSender *> {"_no_reports", nullptr}}) {
            whatsNew->setReportSender(sender);
            settings.remove(lastSeenKey);
            whatsNew->scheduleIfNeeded();
            settleAndDelete(1500);
            if (!shots.check(whatsNew->showWhatsNewUpdate(), QStringLiteral("the update sheet")))
                continue;
            shots.grab(QStringLiteral("app_whats_new") + QLatin1String(suffix));
            auto *scroll = child(window, "whatsNewUpdateScroll");
            if (shots.check(scroll != nullptr, QStringLiteral("the update sheet's rows"))) {
                scroll->setProperty(
                    "contentY", std::max<qreal>(0, scroll->property("contentHeight").toReal() - scroll->height()));
                settle(200);
                shots.grab(QStringLiteral("app_whats_new_end") + QLatin1String(suffix));
            }
            whatsNew->dismiss();
            settleAndDelete(800);
        }
        whatsNew->setReportSender(reportSender);
    }

    // The store's notice, as a damaged file shows it, over the home tab.
    auto *banner = child(window, "storeNoticeBanner");
    auto *notice = banner ? banner->property("notice").value<QObject *>() : nullptr;
    if (shots.check(notice != nullptr, QStringLiteral("the store's notice"))) {
        notice->setProperty("filePath", QStringLiteral("/home/user/.local/share/Ostrel/ScannedProduct.sqlite"));
        notice->setProperty("problem", 2);
        settleAndDelete(300);
        shots.grab(QStringLiteral("app_store_notice"));

        // A history that is only read, and settings whose folder cannot be made (a file stands in its way,
        // which stops even root): both notices, one under the other.
        QTemporaryDir home;
        auto *settingsBanner = child(window, "settingsNoticeBanner");
        auto *settingsNotice = settingsBanner ? settingsBanner->property("notice").value<QObject *>() : nullptr;
        QFile blocker(home.filePath(QStringLiteral(".config")));
        if (shots.check(settingsNotice != nullptr && blocker.open(QIODevice::WriteOnly),
                QStringLiteral("the settings' notice"))) {
            blocker.close();
            ostrel::SettingsStore unwritable(home.filePath(QStringLiteral(".config/ostrel/settings.ini")));
            unwritable.setBool(ostrel::hasCompletedOnboardingKey, true);
            settingsNotice->setProperty("settings", QVariant::fromValue(&unwritable));
            notice->setProperty(
                "problem", static_cast<int>(ostrel::PersistenceController::LoadProblem::ReadOnlyFolder));
            settleAndDelete(300);
            shots.grab(QStringLiteral("app_store_and_settings_notices"));
            settingsNotice->setProperty("settings", QVariant::fromValue(&settings));
        }
        notice->setProperty("problem", 0);
    }
    settings.setString(lastSeenKey, release.releaseId());
    root.reset();
    settleAndDelete(100);
    return {shots.written(), shots.problems()};
}

} // namespace screenshots
