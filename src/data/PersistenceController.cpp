#include "data/PersistenceController.h"

#include "data/StoreMigrations.h"
#include "platform/Console.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

namespace ostrel {

namespace {

QString describe(const QSqlError &error)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

// Reads a one-value PRAGMA; empty on failure with `error` set.
QString pragma(const QSqlDatabase &database, const QString &statement, QString *error)
{
    QSqlQuery query(database);
    if (!query.exec(statement) || !query.next()) {
        *error = describe(query.lastError());
        return {};
    }
    return query.value(0).toString();
}

} // namespace

PersistenceController &PersistenceController::shared()
{
    // Created once even when several threads get here first; never destroyed, because the store must stay
    // open until the process ends and the SQL driver cannot be torn down safely after the application object.
    static PersistenceController *const instance = new PersistenceController(defaultFilePath());
    return *instance;
}

QString PersistenceController::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/ScannedProduct.sqlite");
}

PersistenceController::PersistenceController(const QString &filePath)
    : m_filePath(filePath)
    , m_connectionName(QStringLiteral("ostrel-store-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    load();
    m_context = std::make_unique<StoreContext>(m_database);
    // The store is used on the main thread only; a first access from elsewhere hands it over.
    if (QCoreApplication *app = QCoreApplication::instance(); app && QThread::currentThread() != app->thread()) {
        if (m_database.driver())
            m_database.driver()->moveToThread(app->thread());
        m_context->moveToThread(app->thread());
    }
}

PersistenceController::~PersistenceController()
{
    m_context.reset();
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void PersistenceController::load()
{
    QString reason;
    const auto fail = [this, &reason](const QString &description) {
        m_loadError = description + QStringLiteral(": ") + reason;
        Console::line(QStringLiteral("Unresolved error ") + description + QStringLiteral(", {path: \"") + m_filePath
            + QStringLiteral("\", reason: \"") + reason + QStringLiteral("\"}"));
        m_database.close();
    };

    const QFileInfo file(m_filePath);
    if (!QDir().mkpath(file.absolutePath())) {
        reason = QStringLiteral("cannot create the folder ") + file.absolutePath();
        fail(QStringLiteral("The store folder could not be created"));
        return;
    }
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_database.setDatabaseName(m_filePath);
    if (!m_database.open()) {
        reason = describe(m_database.lastError());
        fail(QStringLiteral("The store file could not be opened"));
        return;
    }
    // Read the version before anything writes to the file: a file that is not a store, or one from a newer
    // version of the program, must be left exactly as it is.
    const int version = StoreMigrations::storedVersion(m_database, &reason);
    if (version < 0) {
        fail(QStringLiteral("The store file could not be read"));
        return;
    }
    if (version > StoreMigrations::latestVersion()) {
        reason = QStringLiteral("schema %1, this version reads up to %2")
                     .arg(version)
                     .arg(StoreMigrations::latestVersion());
        fail(QStringLiteral("The store was written by a newer version of the program"));
        return;
    }
    const QString mode = pragma(m_database, QStringLiteral("PRAGMA journal_mode = WAL"), &reason);
    if (mode.compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0) {
        if (reason.isEmpty())
            reason = QStringLiteral("journal mode stayed ") + mode;
        fail(QStringLiteral("The store could not switch to write-ahead logging"));
        return;
    }
    // Every committed save reaches the disk before save() returns: nothing the user stored may be lost.
    QSqlQuery(m_database).exec(QStringLiteral("PRAGMA synchronous = FULL"));
    reason = StoreMigrations::migrate(m_database);
    if (!reason.isEmpty()) {
        fail(QStringLiteral("The store could not be brought up to date"));
        return;
    }
}

} // namespace ostrel
