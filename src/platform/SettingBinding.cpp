/*
 * Presents one key of a SettingsStore as a notifying property. value() reads through the store,
 * which uses the default's type to read the stored text, and setValue() writes through the store.
 * valueChanged comes back through the store's announcement rather than being emitted on write. Any
 * change of store, key or default also emits valueChanged, because each can change what value()
 * returns.
 */
#include "platform/SettingBinding.h"

#include "platform/SettingsStore.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSettings)

namespace ostrel {

SettingBinding::SettingBinding(QObject *parent)
    : QObject(parent)
{ }

// plainValue turns a QJSValue from QML into a plain variant, whose type later chooses the reader.
SettingBinding::SettingBinding(SettingsStore *store, const QString &key, const QVariant &defaultValue, QObject *parent)
    : QObject(parent)
    , m_key(key)
    , m_defaultValue(SettingsStore::plainValue(defaultValue))
{
    setStore(store);
}

SettingsStore *SettingBinding::store() const
{
    return m_store;
}

void SettingBinding::setStore(SettingsStore *store)
{
    if (m_store == store)
        return;
    // Drops every connection from the old store, so its writes no longer reach this binding.
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        // The store announces keys by name; onStoreValueChanged filters for this binding's key.
        connect(m_store, &SettingsStore::valueChanged, this, &SettingBinding::onStoreValueChanged);
        // A store that goes away takes the value back to the default.
        connect(m_store, &QObject::destroyed, this, &SettingBinding::valueChanged);
    }
    emit storeChanged();
    emit valueChanged();
}

QString SettingBinding::key() const
{
    return m_key;
}

void SettingBinding::setKey(const QString &key)
{
    if (m_key == key)
        return;
    m_key = key;
    emit keyChanged();
    emit valueChanged();
}

QVariant SettingBinding::defaultValue() const
{
    return m_defaultValue;
}

void SettingBinding::setDefaultValue(const QVariant &givenDefault)
{
    const QVariant defaultValue = SettingsStore::plainValue(givenDefault);
    // Type counts as a change: int 1 and double 1.0 compare equal, yet they read the stored text
    // differently.
    if (m_defaultValue == defaultValue && m_defaultValue.typeId() == defaultValue.typeId())
        return;
    m_defaultValue = defaultValue;
    emit defaultValueChanged();
    emit valueChanged();
}

QVariant SettingBinding::value() const
{
    // Without a store or key, the default is the value.
    if (!m_store || m_key.isEmpty())
        return m_defaultValue;
    return m_store->value(m_key, m_defaultValue);
}

void SettingBinding::setValue(const QVariant &value)
{
    if (!m_store || m_key.isEmpty()) {
        // No valueChanged follows a dropped write, since nothing changed.
        qCWarning(lcSettings) << "A setting binding without a store or key dropped a write of" << m_key;
        return;
    }
    // The store announces the write, which emits valueChanged here and in every other binding of the key.
    m_store->setValue(m_key, value);
}

void SettingBinding::onStoreValueChanged(const QString &key)
{
    // Every write to the file is announced, so other keys are ignored.
    if (key == m_key)
        emit valueChanged();
}

} // namespace ostrel
