#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class SettingsStore;

/// The seven switches of the avoidance profile, in the profile's field order, each bound to its settings key.
///
/// A switch reads its key whenever it is drawn and writes it at once when flipped; a write from anywhere else
/// (another screen, another store on the same file) updates the row, so the switch never shows a stale value.
/// The product detail screen and the scan history read the same keys (avoidanceProfileFromSettings).
class SettingsAvoidanceModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings screen's controller owns the avoidance switches.")

public:
    enum Role
    {
        KeyRole = Qt::UserRole + 1, ///< the settings key, e.g. "avoidanceProfileAvoidAlcohol"
        SymbolRole, ///< the platform symbol name drawn before the title
        ColorRole, ///< the symbol's colour
        TitleKeyRole, ///< localisation key of the title
        SubtitleKeyRole, ///< localisation key of the explanation under the title
        OnRole, ///< whether the flag is set in the store now (absent reads as off)
    };

    /// One switch of the table.
    struct Option
    {
        QString key;
        QString symbol;
        QColor color;
        const char *titleKey;
        const char *subtitleKey;
    };

    explicit SettingsAvoidanceModel(QObject *parent = nullptr);

    /// The seven switches, in form order.
    [[nodiscard]] static const QList<Option> &options();

    [[nodiscard]] SettingsStore *settings() const { return m_settings; }
    /// Follows `settings` from now on; every row redraws.
    void setSettings(SettingsStore *settings);

    /// Whether the flag of `key` is set; false for an unknown key or without a store.
    [[nodiscard]] bool isOn(const QString &key) const;
    /// Stores `on` under `key` at once. Does nothing for a key that is not one of the seven, or without a store.
    void setOn(const QString &key, bool on);

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    void onValueChanged(const QString &key);

    QPointer<SettingsStore> m_settings;
    QMetaObject::Connection m_connection;
};

} // namespace ostrel
