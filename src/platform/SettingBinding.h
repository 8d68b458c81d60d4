#pragma once

#include "platform/SettingsStore.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// One settings key as a notifying property, for QML screens and C++ controllers alike:
///
///     SettingBinding { id: onboarded; store: app.settings; key: "hasCompletedOnboarding"; defaultValue: false }
///
/// `value` follows the store: it changes whenever anyone writes the key, and writing it writes the store.
/// The type of defaultValue decides how the stored text is read (INI keeps no types, and "false" would be
/// true in a QML condition).
class SettingBinding : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The settings store the key lives in.
    Q_PROPERTY(ostrel::SettingsStore *store READ store WRITE setStore NOTIFY storeChanged)
    /// The settings key, exactly as stored (e.g. "BackgroundGradient").
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    /// The value while the key is absent or unreadable; its type (bool, int, double, string, list of
    /// strings) is the type of `value`.
    Q_PROPERTY(QVariant defaultValue READ defaultValue WRITE setDefaultValue NOTIFY defaultValueChanged)
    /// The key's current value; assigning writes it to the store at once.
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit SettingBinding(QObject *parent = nullptr);
    SettingBinding(SettingsStore *store, const QString &key, const QVariant &defaultValue, QObject *parent = nullptr);

    [[nodiscard]] SettingsStore *store() const;
    void setStore(SettingsStore *store);
    [[nodiscard]] QString key() const;
    void setKey(const QString &key);
    [[nodiscard]] QVariant defaultValue() const;
    void setDefaultValue(const QVariant &defaultValue);
    [[nodiscard]] QVariant value() const;
    void setValue(const QVariant &value);

signals:
    void storeChanged();
    void keyChanged();
    void defaultValueChanged();
    void valueChanged();

private:
    void onStoreValueChanged(const QString &key);

    QPointer<SettingsStore> m_store;
    QString m_key;
    QVariant m_defaultValue;
};

} // namespace ostrel
