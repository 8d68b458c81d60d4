#include "data/PersistenceController.h"

#include "data/StoreMigrations.h"
#include "platform/Console.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <QUuid>

#include <algorithm>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcStoreOpening, "ostrel.store.opening")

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

// What an errno value means for a folder or file the store needs, in a few words.
QString whatIsWrong(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    case EROFS:
        return QStringLiteral("read-only file system");
    case ENOTDIR:
        return QStringLiteral("not a folder");
    case ENOSPC:
        return QStringLiteral("no space left on the device");
    default:
        return qt_error_string(error);
    }
}

} // namespace

PersistenceController &PersistenceController::shared()
{
    // A connection of Qt's SQL module serves only the thread that opened it, and the records of the context
    // live on that thread too: a first access from a worker would leave the application a store it must not
    // touch. Checked in every build, since such a mistake would otherwise show only as rare failures.
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        qFatal("PersistenceController::shared() is for the main thread, after the application object exists");
    // Never destroyed: the store stays open until the process ends, and the SQL driver cannot be torn down
    // safely after the application object.
    static PersistenceController *const instance = new PersistenceController(defaultFilePath());
    return *instance;
}

QString PersistenceController::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/ScannedProduct.sqlite");
}

std::optional<PersistenceController::StoreProblem> PersistenceController::prepareFolder(const QString &folder)
{
    const auto notAFolder = [](const QString &path) {
        return StoreProblem {QStringLiteral("The store folder is not a folder"),
            path + QStringLiteral(" is a file, not a folder"), LoadProblem::Unwritable};
    };
    const auto cannot = [](const char *what, const QString &path, int error) {
        return StoreProblem {QStringLiteral("The store folder %1 (%2)").arg(QLatin1String(what), whatIsWrong(error)),
            path + QStringLiteral(": ") + qt_error_string(error), LoadProblem::Unwritable};
    };

    // Walk up to the deepest part of the path that exists, then create the rest one level at a time, so a
    // failure names the folder it happened in and why.
    QString existing = QDir::cleanPath(QDir(folder).absolutePath());
    QStringList missing;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        const QString parent = info.absolutePath();
        if (parent == existing)
            break;
        missing.prepend(info.fileName());
        existing = parent;
    }
    if (!QFileInfo(existing).isDir())
        return notAFolder(existing);
    for (const QString &name : std::as_const(missing)) {
        existing = QDir(existing).filePath(name);
        if (::mkdir(QFile::encodeName(existing).constData(), 0777) != 0) {
            const int error = errno;
            if (error == EEXIST && QFileInfo(existing).isDir())
                continue; // made meanwhile by someone else
            if (error == EEXIST)
                return notAFolder(existing);
            return cannot("could not be created", existing, error);
        }
    }
    // Opening the store writes the file and its log beside it: the folder itself must take new files. Where
    // it does not, a store already in it can still be read.
    if (::access(QFile::encodeName(existing).constData(), W_OK | X_OK) != 0) {
        StoreProblem problem = cannot("cannot be written", existing, errno);
        problem.kind = LoadProblem::ReadOnlyFolder;
        return problem;
    }
    return std::nullopt;
}

PersistenceController::PersistenceController(const QString &filePath)
    : m_filePath(filePath)
    , m_connectionName(QStringLiteral("ostrel-store-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    load();
    m_context = std::make_unique<StoreContext>(m_database);
}

PersistenceController::~PersistenceController()
{
    m_context.reset();
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void PersistenceController::fail(const StoreProblem &problem)
{
    m_loaded = false;
    m_loadError = problem.description + QStringLiteral(": ") + problem.reason;
    m_loadProblem = problem.kind;
    Console::line(QStringLiteral("Unresolved error ") + problem.description + QStringLiteral(", {path: \"") + m_filePath
        + QStringLiteral("\", reason: \"") + problem.reason + QStringLiteral("\"}"));
    m_database.close();
}

void PersistenceController::load()
{
    const QFileInfo file(m_filePath);
    std::optional<StoreProblem> readOnlyFolder;
    if (auto problem = prepareFolder(file.absolutePath())) {
        if (problem->kind != LoadProblem::ReadOnlyFolder || !file.exists()) {
            // Nothing to read either: the store cannot be had at all.
            if (problem->kind == LoadProblem::ReadOnlyFolder)
                problem->kind = LoadProblem::Unwritable;
            fail(*problem);
            return;
        }
        readOnlyFolder = std::move(problem);
    }
    // An existing file is looked at without writing first: SQLite would otherwise switch another program's
    // file to write-ahead logging, or add our tables to it, before anything could tell it is not ours.
    if (file.exists()) {
        if (const auto problem = inspectExistingFile()) {
            fail(*problem);
            return;
        }
        if (readOnlyFolder) {
            loadReadOnly(*readOnlyFolder);
            return;
        }
        if (::access(QFile::encodeName(m_filePath).constData(), W_OK) != 0) {
            const int error = errno;
            loadReadOnly({QStringLiteral("The store file cannot be written (%1)").arg(whatIsWrong(error)),
                m_filePath + QStringLiteral(": ") + qt_error_string(error), LoadProblem::ReadOnlyFile});
            return;
        }
    }

    QString reason;
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_database.setDatabaseName(m_filePath);
    if (!m_database.open()) {
        fail({QStringLiteral("The store file could not be opened"), describe(m_database.lastError())});
        return;
    }
    // Read the version again on the connection that writes: a file that was missing when looked for, or that
    // changed since, may have been written by a newer version of the program meanwhile.
    const int version = StoreMigrations::storedVersion(m_database, &reason);
    if (version < 0) {
        fail({QStringLiteral("The store file could not be read"), reason});
        return;
    }
    if (version > StoreMigrations::latestVersion()) {
        fail({QStringLiteral("The store was written by a newer version of the program"),
            QStringLiteral("schema %1, this version reads up to %2").arg(version).arg(StoreMigrations::latestVersion()),
            LoadProblem::Newer});
        return;
    }
    const QString mode = pragma(m_database, QStringLiteral("PRAGMA journal_mode = WAL"), &reason);
    if (mode.compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0) {
        if (reason.isEmpty())
            reason = QStringLiteral("journal mode stayed ") + mode;
        fail({QStringLiteral("The store could not switch to write-ahead logging"), reason});
        return;
    }
    // Every committed save reaches the disk before save() returns: nothing the user stored may be lost.
    QSqlQuery(m_database).exec(QStringLiteral("PRAGMA synchronous = FULL"));
    reason = StoreMigrations::migrate(m_database);
    if (!reason.isEmpty()) {
        fail({QStringLiteral("The store could not be brought up to date"), reason});
        return;
    }
    m_loaded = true;
}

void PersistenceController::loadReadOnly(const StoreProblem &problem)
{
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    m_database.setDatabaseName(readOnlyAddress());
    QString reason;
    if (!m_database.open()) {
        reason = describe(m_database.lastError());
    } else {
        // An older schema would have to be brought up to date before the history could be read, and a new,
        // empty file has nothing to show.
        const int version = StoreMigrations::storedVersion(m_database, &reason);
        if (version >= 0 && version != StoreMigrations::latestVersion())
            reason = QStringLiteral("schema %1 cannot be read without bringing it up to date").arg(version);
    }
    if (!reason.isEmpty()) {
        fail({problem.description, problem.reason + QStringLiteral("; ") + reason, problem.kind});
        return;
    }
    m_loaded = true;
    m_loadProblem = problem.kind;
    m_loadError = problem.description + QStringLiteral(": ") + problem.reason;
    qCWarning(lcStoreOpening).noquote() << "The store is only read, nothing new is kept:" << m_loadError;
}

QString PersistenceController::readOnlyAddress() const
{
    // Without a write-ahead log next to it the main file holds everything, and an immutable read of it takes no
    // locks and leaves no -wal or -shm file behind (which a folder that cannot be written would refuse anyway).
    // With one, a plain read-only connection reads the log too.
    const bool hasLog = QFileInfo::exists(m_filePath + QStringLiteral("-wal"));
    QUrl uri = QUrl::fromLocalFile(QFileInfo(m_filePath).absoluteFilePath());
    uri.setQuery(hasLog ? QStringLiteral("mode=ro") : QStringLiteral("mode=ro&immutable=1"));
    return uri.toString(QUrl::FullyEncoded);
}

std::optional<PersistenceController::StoreProblem> PersistenceController::inspectExistingFile() const
{
    const QFileInfo file(m_filePath);
    if (file.isDir())
        return StoreProblem {QStringLiteral("The store file is a folder"), m_filePath + QStringLiteral(" is a folder"),
            LoadProblem::Unwritable};
    if (::access(QFile::encodeName(m_filePath).constData(), R_OK) != 0) {
        const int error = errno;
        return StoreProblem {QStringLiteral("The store file could not be read (%1)").arg(whatIsWrong(error)),
            m_filePath + QStringLiteral(": ") + qt_error_string(error), LoadProblem::Damaged};
    }

    std::optional<StoreProblem> problem;
    const QString name = m_connectionName + QStringLiteral("-inspect");
    {
        QSqlDatabase look = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        look.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        look.setDatabaseName(readOnlyAddress());
        problem = judgeFile(look);
        look.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

std::optional<PersistenceController::StoreProblem> PersistenceController::judgeFile(QSqlDatabase &look)
{
    const QString unreadable = QStringLiteral("The store file could not be read");
    if (!look.open())
        return StoreProblem {unreadable, describe(look.lastError())};
    QString reason;
    const int version = StoreMigrations::storedVersion(look, &reason);
    if (version < 0)
        return StoreProblem {unreadable, reason};
    const std::optional<QStringList> objects = StoreMigrations::schemaObjects(look, &reason);
    if (!objects)
        return StoreProblem {unreadable, reason};
    QStringList tables;
    for (const QString &object : *objects) {
        if (object.startsWith(QStringLiteral("table ")))
            tables.append(object.mid(6));
    }

    const QString foreign = QStringLiteral("The file at the store's path is not a store of this program");
    const auto describeFile = [version, &objects] {
        return QStringLiteral("schema version %1, holding %2")
            .arg(version)
            .arg(objects->isEmpty() ? QStringLiteral("nothing") : objects->join(QStringLiteral(", ")));
    };
    const int latest = StoreMigrations::latestVersion();
    if (version == 0) {
        // A new file: nothing in it yet.
        if (!objects->isEmpty())
            return StoreProblem {foreign, describeFile(), LoadProblem::Foreign};
        return std::nullopt;
    }
    if (version > latest) {
        // A later version of this program keeps the tables it has now; it may add to them.
        const QStringList ours = StoreMigrations::tablesAt(latest);
        const bool keepsOurs = std::all_of(
            ours.cbegin(), ours.cend(), [&tables](const QString &table) { return tables.contains(table); });
        if (!keepsOurs)
            return StoreProblem {foreign, describeFile(), LoadProblem::Foreign};
        return StoreProblem {QStringLiteral("The store was written by a newer version of the program"),
            QStringLiteral("schema %1, this version reads up to %2").arg(version).arg(latest), LoadProblem::Newer};
    }
    if (tables != StoreMigrations::tablesAt(version))
        return StoreProblem {foreign, describeFile(), LoadProblem::Foreign};
    return std::nullopt;
}

} // namespace ostrel
