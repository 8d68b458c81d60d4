#include "app/shell/WhatsNewController.h"

#include "data/SettingsKeys.h"
#include "platform/BuildInfo.h"
#include "platform/MainQueue.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>

#include <chrono>

namespace ostrel {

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
    return (version.isEmpty() ? QStringLiteral("current") : version) + QLatin1Char('-')
        + (build.isEmpty() ? QStringLiteral("1") : build) + QStringLiteral("-feature-update");
}

QString WhatsNewController::lastSeen() const
{
    return m_settings ? m_settings->stringValue(lastSeenWhatsNewReleaseIdKey) : QString();
}

void WhatsNewController::scheduleIfNeeded()
{
    if (m_show || lastSeen() == releaseId())
        return;
    using namespace std::chrono_literals;
    MainQueue::postAfter(this, 600ms, [this] { presentIfNeeded(); });
}

void WhatsNewController::presentIfNeeded()
{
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
        m_settings->setString(lastSeenWhatsNewReleaseIdKey, releaseId());
        m_settings->setBool(hasSeenReportFeatureIntroKey, true);
    }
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
