#pragma once

#include "platform/SettingsStore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// Tells the user, in the window, when the settings file cannot be written: the onboarding flag, the theme,
/// the avoidance switches and the allergens would otherwise seem saved and be gone at the next start. The
/// choices still hold for this run (the settings store keeps them in memory); the notice says so, and names
/// what is in the way: the file, or the folder it lives in.
///
/// Once closed it stays closed for the run: the home screen writes its visit counter on every visit, and
/// every choice after the first meets the same file, so showing it again would only repeat the same news.
class SettingsNotice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// The settings store whose writes are watched.
    Q_PROPERTY(ostrel::SettingsStore *settings READ settings WRITE setSettings NOTIFY settingsChanged)
    /// What the user reads; empty while every write reached the file.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    /// The file or folder that cannot be written; empty while all is well.
    Q_PROPERTY(QString detail READ detail NOTIFY messageChanged)
    /// Whether the notice shows: there is a message and the user has not closed it.
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    explicit SettingsNotice(QObject *parent = nullptr);

    [[nodiscard]] SettingsStore *settings() const { return m_settings; }
    void setSettings(SettingsStore *settings);
    [[nodiscard]] QString message() const;
    [[nodiscard]] QString detail() const;
    [[nodiscard]] bool shown() const { return !message().isEmpty() && !m_dismissed; }

    /// The user closed the notice.
    Q_INVOKABLE void dismiss();

signals:
    void settingsChanged();
    void messageChanged();
    void shownChanged();

private:
    [[nodiscard]] SettingsStore::WriteProblem problem() const;

    QPointer<SettingsStore> m_settings;
    QMetaObject::Connection m_problemConnection;
    bool m_dismissed = false;
};

} // namespace ostrel
