#pragma once

#include "app/shell/WindowNotice.h"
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
///
/// (The base is named with its namespace: Qt 6.4's QML type registrar links a type to its base only by its full
/// name, and qmllint would not see the base's properties otherwise.)
class SettingsNotice : public ostrel::WindowNotice
{
    Q_OBJECT
    QML_ELEMENT
    /// The settings store whose writes are watched.
    Q_PROPERTY(ostrel::SettingsStore *settings READ settings WRITE setSettings NOTIFY settingsChanged)

public:
    explicit SettingsNotice(QObject *parent = nullptr);

    [[nodiscard]] SettingsStore *settings() const { return m_settings; }
    void setSettings(SettingsStore *settings);
    /// Empty while every write reached the file.
    [[nodiscard]] QString message() const override;
    /// The file or folder that cannot be written.
    [[nodiscard]] QString detail() const override;

signals:
    void settingsChanged();

private:
    [[nodiscard]] SettingsStore::WriteProblem problem() const;

    QPointer<SettingsStore> m_settings;
    QMetaObject::Connection m_problemConnection;
};

} // namespace ostrel
