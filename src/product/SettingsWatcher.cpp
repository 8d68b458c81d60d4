/*
 * Relays the store's per-key announcements as one valueChanged() for the keys fixed at
 * construction, and moves its single connection whenever setSettings() hands over another store.
 */
#include "product/SettingsWatcher.h"

#include "platform/SettingsStore.h"

namespace ostrel {

SettingsWatcher::SettingsWatcher(QStringList keys, QObject *parent)
    : QObject(parent)
    , m_keys(std::move(keys))
{ }

SettingsStore *SettingsWatcher::settings() const
{
    return m_settings;
}

void SettingsWatcher::setSettings(SettingsStore *settings)
{
    if (m_settings == settings)
        return;
    // The old connection goes first, so a replaced store can no longer reach onValueChanged().
    disconnect(m_connection);
    m_settings = settings;
    if (settings)
        m_connection = connect(settings, &SettingsStore::valueChanged, this, &SettingsWatcher::onValueChanged);
    emit settingsChanged();
}

void SettingsWatcher::onValueChanged(const QString &key)
{
    if (m_keys.contains(key))
        emit valueChanged();
}

} // namespace ostrel
