#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace ostrel {

class SettingsStore;

/// Follows some keys of the settings store a section is given, and says when one of them changes in it or
/// another store (or none) is handed over.
///
/// The store announces every key it writes; one object keeps the connection and the filter, so a replaced
/// store never goes on announcing its values to a section that no longer reads it.
class SettingsWatcher : public QObject
{
    Q_OBJECT

public:
    SettingsWatcher(QStringList keys, QObject *parent);

    [[nodiscard]] SettingsStore *settings() const;
    /// Follows `settings` from now on (null: none); emits settingsChanged() when it differs from the last one.
    void setSettings(SettingsStore *settings);

signals:
    /// Another store, or none, was handed over.
    void settingsChanged();
    /// One of the keys followed was written in the store followed.
    void valueChanged();

private:
    void onValueChanged(const QString &key);

    const QStringList m_keys;
    QPointer<SettingsStore> m_settings;
    QMetaObject::Connection m_connection;
};

} // namespace ostrel
