#pragma once

#include "platform/SettingsStore.h"
#include "report/ReportSender.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class SettingsStore;

/// When the main tab view shows the what's-new sheet, and what it says: once per release, 0.6 s after the tab
/// view comes into view, until the sheet has gone away for that release (by its button or by a drag).
///
/// A release is named by the application's version and its build identifier; the name of the release whose
/// sheet was last seen is stored under "lastSeenWhatsNewReleaseID". Dismissing a sheet that showed the reports
/// card also stores true under "hasSeenReportFeatureIntro", so the product detail screen does not introduce
/// reports a second time.
///
/// The sheet lists the release's features, less correction reports in a build that has nowhere to send them
/// (no bot token or chat configured): there the report form says reports are not set up, and a card promising
/// that a report reaches us would not be true.
class WhatsNewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// The settings store the seen release is kept in.
    Q_PROPERTY(ostrel::SettingsStore *settings READ settings WRITE setSettings NOTIFY settingsChanged)
    /// Where correction reports go, the report form's own sender. Null, or a sender without a destination: this
    /// build cannot send reports, and the sheet does not announce them.
    Q_PROPERTY(ostrel::ReportSender *reportSender READ reportSender WRITE setReportSender NOTIFY reportSenderChanged)
    /// The rows the sheet shows, in display order, each a map of "titleKey" and "descriptionKey" (localisation
    /// keys), "systemImage" (a symbol name) and "color" (the symbol's colour).
    Q_PROPERTY(QVariantList features READ features NOTIFY featuresChanged)
    /// The application's version; by default the running program's ("current" when it has none).
    Q_PROPERTY(QString version READ version WRITE setVersion NOTIFY releaseIdChanged)
    /// The build identifier; by default the running program's ("1" when it has none).
    Q_PROPERTY(QString build READ build WRITE setBuild NOTIFY releaseIdChanged)
    /// "<version>-<build>-feature-update".
    Q_PROPERTY(QString releaseId READ releaseId NOTIFY releaseIdChanged)
    /// Whether the sheet is shown.
    Q_PROPERTY(bool showWhatsNewUpdate READ showWhatsNewUpdate NOTIFY showWhatsNewUpdateChanged)

public:
    /// One row of the sheet.
    struct Feature
    {
        QString titleKey;
        QString descriptionKey;
        QString systemImage;
        QColor color;
        /// Whether the feature is correction reports, which a build without a report chat does not offer.
        bool needsReports = false;
    };

    explicit WhatsNewController(QObject *parent = nullptr);

    /// Every feature of this release, in display order, whether this build offers it or not.
    [[nodiscard]] static const QList<Feature> &releaseFeatures();

    [[nodiscard]] SettingsStore *settings() const { return m_settings; }
    void setSettings(SettingsStore *settings);
    [[nodiscard]] QString version() const { return m_version; }
    void setVersion(const QString &version);
    [[nodiscard]] QString build() const { return m_build; }
    void setBuild(const QString &build);
    [[nodiscard]] QString releaseId() const { return releaseIdOf(m_version, m_build); }
    [[nodiscard]] bool showWhatsNewUpdate() const { return m_show; }
    [[nodiscard]] ReportSender *reportSender() const { return m_reportSender; }
    void setReportSender(ReportSender *sender);
    /// Whether this build can send correction reports.
    [[nodiscard]] bool offersReports() const;
    [[nodiscard]] QVariantList features() const;

    /// The release name of a version and a build; an empty one stands as "current" and "1".
    [[nodiscard]] static QString releaseIdOf(const QString &version, const QString &build);

    /// The tab view came into view: unless the sheet is shown or this release's was seen, shows it 0.6 s
    /// later, when it is still due then. The delayed step is never cancelled.
    Q_INVOKABLE void scheduleIfNeeded();
    /// The delayed step: shows the sheet unless this release's was seen meanwhile.
    Q_INVOKABLE void presentIfNeeded();
    /// The sheet's button: hides the sheet (its going away then records it as seen).
    Q_INVOKABLE void dismiss();
    /// The sheet went away, by any means: this release's sheet is seen, and so is the report introduction.
    Q_INVOKABLE void markSeen();

signals:
    void settingsChanged();
    void releaseIdChanged();
    void showWhatsNewUpdateChanged();
    void reportSenderChanged();
    void featuresChanged();

private:
    [[nodiscard]] QString lastSeen() const;
    void setShow(bool show);

    QPointer<SettingsStore> m_settings;
    QPointer<ReportSender> m_reportSender;
    QMetaObject::Connection m_reportSenderGone;
    QString m_version;
    QString m_build;
    bool m_show = false;
};

} // namespace ostrel
