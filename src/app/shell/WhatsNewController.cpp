/*
 * Decides when the what's-new sheet shows and which feature rows it lists. scheduleIfNeeded posts
 * presentIfNeeded 600 ms later, and both compare the release name stored in the settings with
 * releaseId, built from version and build. markSeen stores that name and hides the sheet, so the
 * sheet stays away until the version or build changes. features filters the static feature table
 * by whether the report sender is configured, and a new or destroyed sender emits featuresChanged
 * so QML reads the rows again.
 */
#include "app/shell/WhatsNewController.h"

#include "data/SettingsKeys.h"
#include "platform/BuildInfo.h"
#include "platform/MainQueue.h"
#include "platform/SettingsStore.h"
#include "platform/Theme.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <chrono>

namespace ostrel {

// Empty values are kept here; only releaseIdOf turns them into "current" and "1".
WhatsNewController::WhatsNewController(QObject *parent)
    : QObject(parent)
    , m_version(QCoreApplication::applicationVersion())
    , m_build(buildIdentifier())
{ }

void WhatsNewController::setSettings(SettingsStore *settings)
{
    if (m_settings == settings)
        return;
    m_settings = settings;
    emit settingsChanged();
}

const QList<WhatsNewController::Feature> &WhatsNewController::releaseFeatures()
{
    // Built once, on the first call, and shared by every controller.
    static const QList<Feature> features {
        {QStringLiteral("whats_new_feature_verdict_title"), QStringLiteral("whats_new_feature_verdict_description"),
            QStringLiteral("checkmark.seal.fill"), Theme::green()},
        {QStringLiteral("whats_new_feature_additives_title"), QStringLiteral("whats_new_feature_additives_description"),
            QStringLiteral("exclamationmark.triangle.fill"), Theme::orange()},
        {QStringLiteral("whats_new_feature_rennet_title"), QStringLiteral("whats_new_feature_rennet_description"),
            QStringLiteral("leaf.circle.fill"), Theme::red()},
        {QStringLiteral("whats_new_feature_reports_title"), QStringLiteral("whats_new_feature_reports_description"),
            QStringLiteral("flag.fill"), Theme::pink(), true},
        {QStringLiteral("whats_new_feature_preferences_title"),
            QStringLiteral("whats_new_feature_preferences_description"), QStringLiteral("slider.horizontal.3"),
            Theme::purple()},
        {QStringLiteral("whats_new_feature_alternatives_title"),
            QStringLiteral("whats_new_feature_alternatives_description"), QStringLiteral("arrow.triangle.2.circlepath"),
            Theme::blue()},
        {QStringLiteral("whats_new_feature_insights_title"), QStringLiteral("whats_new_feature_insights_description"),
            QStringLiteral("list.bullet.clipboard.fill"), Theme::teal()},
    };
    return features;
}

void WhatsNewController::setReportSender(ReportSender *sender)
{
    if (m_reportSender == sender)
        return;
    // Drops the old sender's destroyed connection, so a replaced sender that goes away later does
    // not emit featuresChanged.
    disconnect(m_reportSenderGone);
    m_reportSender = sender;
    // A sender that goes away takes the reports with it.
    if (sender)
        m_reportSenderGone = connect(sender, &QObject::destroyed, this, &WhatsNewController::featuresChanged);
    emit reportSenderChanged();
    // The reports row depends on the sender, so the rows are announced again whenever it changes.
    emit featuresChanged();
}

bool WhatsNewController::offersReports() const
{
    // The report form's own test: without it the form says reports are not set up.
    return m_reportSender && m_reportSender->isConfigured();
}

QVariantList WhatsNewController::features() const
{
    const bool reports = offersReports();
    QVariantList rows;
    for (const Feature &feature : releaseFeatures()) {
        if (feature.needsReports && !reports)
            continue;
        rows.append(QVariantMap {
            {QStringLiteral("titleKey"), feature.titleKey},
            {QStringLiteral("descriptionKey"), feature.descriptionKey},
            {QStringLiteral("systemImage"), feature.systemImage},
            {QStringLiteral("color"), feature.color},
        });
    }
    return rows;
}

void WhatsNewController::setVersion(const QString &version)
{
    if (m_version == version)
        return;
    m_version = version;
    emit releaseIdChanged();
}

void WhatsNewController::setBuild(const QString &build)
{
    if (m_build == build)
        return;
    m_build = build;
    emit releaseIdChanged();
}

QString WhatsNewController::releaseIdOf(const QString &version, const QString &build)
{
    // Version "1.2" and build "" give "1.2-1-feature-update"; the suffix keeps the name from ever
    // being empty.
    return (version.isEmpty() ? QStringLiteral("current") : version) + QLatin1Char('-')
        + (build.isEmpty() ? QStringLiteral("1") : build) + QStringLiteral("-feature-update");
}

QString WhatsNewController::lastSeen() const
{
    // Without a settings store this is empty and never equals releaseId, so the sheet is due at
    // every scheduling.
    return m_settings ? m_settings->stringValue(lastSeenWhatsNewReleaseIdKey) : QString();
}

void WhatsNewController::scheduleIfNeeded()
{
    // A sheet already showing is not scheduled a second time.
    if (m_show || lastSeen() == releaseId())
        return;
    using namespace std::chrono_literals;
    // The delay is not cancelled, which is why presentIfNeeded checks the stored name again.
    MainQueue::postAfter(this, 600ms, [this] { presentIfNeeded(); });
}

void WhatsNewController::presentIfNeeded()
{
    // Covers a sheet marked seen during the 600 ms wait.
    if (lastSeen() == releaseId())
        return;
    setShow(true);
}

void WhatsNewController::dismiss()
{
    setShow(false);
}

void WhatsNewController::markSeen()
{
    if (m_settings) {
        // Stored before hiding, so a scheduleIfNeeded that follows finds the release already seen.
        m_settings->setString(lastSeenWhatsNewReleaseIdKey, releaseId());
        // Only a sheet that showed the reports card introduced them: a build that gets a report chat later
        // still introduces reports on the detail screen.
        if (offersReports())
            m_settings->setBool(hasSeenReportFeatureIntroKey, true);
    }
    // Hides even without a settings store; nothing is stored then, so the sheet comes back at the
    // next scheduling.
    setShow(false);
}

void WhatsNewController::setShow(bool show)
{
    if (m_show == show)
        return;
    m_show = show;
    emit showWhatsNewUpdateChanged();
}

} // namespace ostrel
