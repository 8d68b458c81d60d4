#include "platform/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QJSValue>
#include <QLoggingCategory>
#include <QPointer>
#include <QStandardPaths>

#include <optional>
#include <vector>

Q_LOGGING_CATEGORY(lcSettings, "ostrel.platform.settings")

namespace ostrel {

namespace {

// Stores open on the same file tell each other of writes, so a screen that made its own store still
// redraws when another screen writes a key it shows. Main thread only, like the stores themselves.
std::vector<SettingsStore *> &openStores()
{
    static std::vector<SettingsStore *> stores;
    return stores;
}

std::optional<bool> parseBool(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool();
    const QString text = stored.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

bool isList(const QVariant &stored)
{
    return stored.typeId() == QMetaType::QStringList || stored.typeId() == QMetaType::QVariantList;
}

} // namespace

SettingsStore::SettingsStore(QObject *parent)
    : SettingsStore(defaultFilePath(), parent)
{ }

SettingsStore::SettingsStore(const QString &filePath, QObject *parent)
    : QObject(parent)
    , m_settings(filePath, QSettings::IniFormat)
{
    // A store opened on a file that could not be written earlier in the run shares the choices held in memory
    // since then, and so their fate.
    for (const SettingsStore *other : openStores()) {
        if (other->filePath() == this->filePath() && other->m_writeProblem != WriteProblem::None)
            m_writeProblem = other->m_writeProblem;
    }
    openStores().push_back(this);
}

SettingsStore::~SettingsStore()
{
    auto &stores = openStores();
    std::erase(stores, this);
}

QString SettingsStore::defaultFilePath()
{
    // The generic location with our own folder, so the path does not depend on the organisation and
    // application names that the executable happens to set.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/ostrel/settings.ini");
}

QString SettingsStore::filePath() const
{
    return m_settings.fileName();
}

bool SettingsStore::contains(const QString &key) const
{
    return m_settings.contains(key);
}

bool SettingsStore::boolValue(const QString &key, bool fallback) const
{
    if (!m_settings.contains(key))
        return fallback;
    return parseBool(m_settings.value(key)).value_or(fallback);
}

int SettingsStore::intValue(const QString &key, int fallback) const
{
    const QVariant stored = m_settings.value(key);
    if (!stored.isValid() || isList(stored))
        return fallback;
    bool ok = false;
    const int number = stored.toString().trimmed().toInt(&ok);
    return ok ? number : fallback;
}

double SettingsStore::doubleValue(const QString &key, double fallback) const
{
    const QVariant stored = m_settings.value(key);
    if (!stored.isValid() || isList(stored))
        return fallback;
    bool ok = false;
    const double number = stored.toString().trimmed().toDouble(&ok);
    return ok ? number : fallback;
}

QString SettingsStore::stringValue(const QString &key, const QString &fallback) const
{
    const QVariant stored = m_settings.value(key);
    if (!stored.isValid() || isList(stored))
        return fallback;
    return stored.toString();
}

QStringList SettingsStore::stringListValue(const QString &key, const QStringList &fallback) const
{
    if (!m_settings.contains(key))
        return fallback;
    const QVariant stored = m_settings.value(key);
    // The INI writer stores an empty list as "@Invalid()" and a one-element list as a plain string; both
    // must come back as the lists they were.
    if (!stored.isValid())
        return {};
    if (isList(stored))
        return stored.toStringList();
    return {stored.toString()};
}

QVariant SettingsStore::value(const QString &key, const QVariant &givenFallback) const
{
    const QVariant fallback = plainValue(givenFallback);
    switch (fallback.typeId()) {
    case QMetaType::Bool:
        return boolValue(key, fallback.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return intValue(key, fallback.toInt());
    case QMetaType::Double:
    case QMetaType::Float:
        return doubleValue(key, fallback.toDouble());
    case QMetaType::QString:
        return stringValue(key, fallback.toString());
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        return stringListValue(key, fallback.toStringList());
    default:
        return m_settings.value(key, fallback);
    }
}

void SettingsStore::setBool(const QString &key, bool value)
{
    write(key, value);
}

void SettingsStore::setInt(const QString &key, int value)
{
    write(key, value);
}

void SettingsStore::setDouble(const QString &key, double value)
{
    write(key, value);
}

void SettingsStore::setString(const QString &key, const QString &value)
{
    write(key, value);
}

void SettingsStore::setStringList(const QString &key, const QStringList &value)
{
    write(key, value);
}

void SettingsStore::setValue(const QString &key, const QVariant &givenValue)
{
    // QML hands arrays over as variant lists; stored as such they would not read back as string lists.
    const QVariant value = plainValue(givenValue);
    if (value.typeId() == QMetaType::QVariantList)
        write(key, value.toStringList());
    else
        write(key, value);
}

QVariant SettingsStore::plainValue(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

void SettingsStore::remove(const QString &key)
{
    m_settings.remove(key);
    flush();
    announce(key);
}

void SettingsStore::write(const QString &key, const QVariant &value)
{
    m_settings.setValue(key, value);
    flush();
    announce(key);
}

void SettingsStore::flush()
{
    // Flushed at once: a choice the user made must survive the process ending without a clean exit. When the
    // file cannot take it, QSettings keeps the change in its in-memory copy of the file, which every store on
    // the file shares, so the choice holds until the program ends. Its status stays an access error from then
    // on, which is why the problem is only ever set, never cleared.
    m_settings.sync();
    if (m_settings.status() != QSettings::AccessError || m_writeProblem != WriteProblem::None)
        return;
    // The folder first: where it cannot take the new file (or the lock beside it), making the file writable
    // would not help.
    const QFileInfo file(m_settings.fileName());
    const QFileInfo folder(file.absolutePath());
    const bool folderTakesFiles = folder.isDir() && folder.isWritable();
    const WriteProblem problem
        = folderTakesFiles && file.exists() && !file.isWritable() ? WriteProblem::File : WriteProblem::Folder;
    qCWarning(lcSettings) << "Could not write the settings file" << m_settings.fileName()
                          << (problem == WriteProblem::File ? "(the file is read-only)"
                                                            : "(its folder cannot be written)");
    // A slot may destroy a store, so walk a guarded copy.
    std::vector<QPointer<SettingsStore>> stores;
    for (SettingsStore *store : openStores()) {
        if (store->filePath() == filePath())
            stores.emplace_back(store);
    }
    for (const QPointer<SettingsStore> &store : stores) {
        if (store && store->m_writeProblem == WriteProblem::None) {
            store->m_writeProblem = problem;
            emit store->writeProblemChanged();
        }
    }
}

void SettingsStore::announce(const QString &key)
{
    // A slot may destroy a store, so walk a guarded copy.
    std::vector<QPointer<SettingsStore>> receivers;
    for (SettingsStore *store : openStores()) {
        if (store->filePath() == filePath())
            receivers.emplace_back(store);
    }
    for (const QPointer<SettingsStore> &store : receivers) {
        if (store)
            emit store->valueChanged(key);
    }
}

} // namespace ostrel
