/*
 * A list model of the avoidance switches. A static table built once from avoidanceSettingsKeys()
 * gives the fixed rows, and the store in m_settings supplies only each row's on state, which
 * data() reads fresh through isOn(). setOn() writes through the store, and the store's
 * valueChanged signal reaches onValueChanged(), which redraws the matching row. A flip here and a
 * write from elsewhere therefore take the same path back to the view. Changing the store drops the
 * old connection before making the new one and redraws every row.
 */
#include "app/settings/SettingsAvoidanceModel.h"

#include "data/AvoidanceSettings.h"
#include "platform/SettingsStore.h"
#include "platform/Theme.h"

namespace ostrel {

SettingsAvoidanceModel::SettingsAvoidanceModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

// The table is a function-local static, built on the first call and shared by every model; the
// theme colours are read once at that moment. keys.at(0) to keys.at(6) require the key list to
// hold at least seven keys, in this order.
const QList<SettingsAvoidanceModel::Option> &SettingsAvoidanceModel::options()
{
    // The keys come from the one list the readers of the profile use, so a switch can never write a key that
    // nobody reads.
    static const QList<Option> table = [] {
        const QStringList &keys = avoidanceSettingsKeys();
        return QList<Option> {
            {keys.at(0), QStringLiteral("wineglass"), Theme::purple(), "avoid_alcohol", "avoid_alcohol_desc"},
            {keys.at(1), QStringLiteral("leaf.fill"), Theme::green(), "avoid_palm_oil", "avoid_palm_oil_desc"},
            {keys.at(2), QStringLiteral("exclamationmark.triangle.fill"), Theme::orange(), "avoid_uncertain_additives",
                "avoid_uncertain_additives_desc"},
            {keys.at(3), QStringLiteral("fork.knife.circle.fill"), Theme::red(), "avoid_animal_rennet",
                "avoid_animal_rennet_desc"},
            {keys.at(4), QStringLiteral("atom"), Theme::teal(), "avoid_gmo", "avoid_gmo_desc"},
            {keys.at(5), QStringLiteral("cube.fill"), Theme::pink(), "avoid_high_sugar", "avoid_high_sugar_desc"},
            {keys.at(6), QStringLiteral("drop.fill"), Theme::yellow(), "avoid_high_fat", "avoid_high_fat_desc"},
        };
    }();
    return table;
}

void SettingsAvoidanceModel::setSettings(SettingsStore *settings)
{
    if (m_settings == settings)
        return;
    // Without this the old store's writes would keep redrawing rows. Disconnecting a connection
    // that was never made does nothing.
    disconnect(m_connection);
    m_settings = settings;
    // With a null store there is no connection, and isOn() reads false for every row.
    if (m_settings)
        m_connection = connect(m_settings, &SettingsStore::valueChanged, this, &SettingsAvoidanceModel::onValueChanged);
    // Only OnRole is named because key, symbol, colour and text keys come from the fixed table and
    // cannot change with the store.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {OnRole});
}

bool SettingsAvoidanceModel::isOn(const QString &key) const
{
    // An unknown key is never read from the store, so it cannot show as on.
    return m_settings && avoidanceSettingsKeys().contains(key) && m_settings->boolValue(key, false);
}

void SettingsAvoidanceModel::setOn(const QString &key, bool on)
{
    // The key check keeps the store from ever gaining a key that no profile reader knows.
    if (!m_settings || !avoidanceSettingsKeys().contains(key))
        return;
    // Written even when it reads the same: an unreadable stored value becomes a clean one.
    m_settings->setBool(key, on);
}

int SettingsAvoidanceModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invalid root has rows, so views never ask for children.
    return parent.isValid() ? 0 : static_cast<int>(options().size());
}

QVariant SettingsAvoidanceModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows outside 0 to 6 and any child index; the empty QVariant it returns draws
    // nothing.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Option &option = options().at(index.row());
    switch (role) {
    case KeyRole:
        return option.key;
    case SymbolRole:
        return option.symbol;
    case ColorRole:
        return option.color;
    case TitleKeyRole:
        return QString::fromLatin1(option.titleKey);
    case SubtitleKeyRole:
        return QString::fromLatin1(option.subtitleKey);
    case OnRole:
        // Asked on every draw, not cached, so the row shows whatever the store holds now.
        return isOn(option.key);
    default:
        return {};
    }
}

QHash<int, QByteArray> SettingsAvoidanceModel::roleNames() const
{
    return {
        {KeyRole, "key"},
        {SymbolRole, "symbol"},
        {ColorRole, "symbolColor"},
        {TitleKeyRole, "titleKey"},
        {SubtitleKeyRole, "subtitleKey"},
        {OnRole, "on"},
    };
}

void SettingsAvoidanceModel::onValueChanged(const QString &key)
{
    const QList<Option> &table = options();
    // Every row is checked, so a key appearing twice would redraw both rows; a key outside the
    // table emits nothing.
    for (qsizetype row = 0; row < table.size(); ++row) {
        if (table.at(row).key == key) {
            const QModelIndex changed = index(static_cast<int>(row));
            emit dataChanged(changed, changed, {OnRole});
        }
    }
}

} // namespace ostrel
