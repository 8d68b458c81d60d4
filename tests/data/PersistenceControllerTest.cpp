#include "StoreTestSupport.h"

#include "data/StoreMigrations.h"
#include "platform/Console.h"

#include "OwnerPermissions.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QThread>

#include <functional>
#include <memory>

#include <unistd.h>

namespace ostrel {
namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The names of the files below `folder` (relative, sorted), to see that nothing was added or removed.
QStringList filesIn(const QString &folder, QDirIterator::IteratorFlags flags = QDirIterator::NoIteratorFlags)
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, flags);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// Sets up a store file by hand, through a connection of its own.
void withConnection(const QString &path, const std::function<void(QSqlDatabase &)> &work)
{
    const QString name = QStringLiteral("test-setup");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        ASSERT_TRUE(database.open());
        work(database);
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
}

class OpeningStore : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    [[nodiscard]] QString path() const { return m_dir.filePath(QStringLiteral("ScannedProduct.sqlite")); }
    QTemporaryDir m_dir;
};

TEST_F(OpeningStore, MigratesAMissingOrEmptyFileToTheLatestSchemaInWalMode)
{
    const QString nested = m_dir.filePath(QStringLiteral("not/yet/there/ScannedProduct.sqlite"));
    writeFile(path(), QByteArray()); // zero bytes: a new SQLite file
    for (const QString &file : {nested, path()}) {
        SCOPED_TRACE(file.toStdString());
        PersistenceController store(file);
        ASSERT_TRUE(store.isLoaded()) << store.loadError().toStdString();
        EXPECT_EQ(StoreMigrations::storedVersion(store.database()), StoreMigrations::latestVersion());
        QSqlQuery mode(store.database());
        ASSERT_TRUE(mode.exec(QStringLiteral("PRAGMA journal_mode")) && mode.next());
        EXPECT_EQ(mode.value(0).toString(), QStringLiteral("wal"));
        EXPECT_TRUE(store.viewContext()->fetchScannedProducts().ok());
    }
}

TEST_F(OpeningStore, ReopeningOurFileFindsWhatWasSaved)
{
    // Characters a file URI must escape; the file is looked at through one before it is opened.
    const QString awkward = m_dir.filePath(QStringLiteral("Données #1 ?%20/ScannedProduct.sqlite"));
    {
        SCOPED_TRACE("closed before reopening");
        {
            PersistenceController store(awkward);
            ASSERT_TRUE(store.isLoaded()) << store.loadError().toStdString();
            store.viewContext()->createProduct()->setCode(QStringLiteral("kept"));
            ASSERT_TRUE(store.viewContext()->save().ok());
        }
        PersistenceController store(awkward);
        ASSERT_TRUE(store.isLoaded()) << store.loadError().toStdString();
        EXPECT_EQ(store.viewContext()->fetchProductsByCode(QStringLiteral("kept")).records.size(), 1);
    }
    {
        SCOPED_TRACE("still open elsewhere, the save only in the write-ahead log");
        PersistenceController first(path());
        first.viewContext()->createProduct()->setCode(QStringLiteral("logged"));
        ASSERT_TRUE(first.viewContext()->save().ok());
        ASSERT_TRUE(QFileInfo(path() + QStringLiteral("-wal")).size() > 0);
        PersistenceController second(path());
        ASSERT_TRUE(second.isLoaded()) << second.loadError().toStdString();
        EXPECT_EQ(second.viewContext()->fetchProductsByCode(QStringLiteral("logged")).records.size(), 1);
    }
}

// Files the program must refuse, and leave exactly as they are.
struct RefusedFile
{
    const char *name;
    std::function<void(const QString &)> prepare;
    const char *description;
};

void PrintTo(const RefusedFile &c, std::ostream *os)
{
    *os << c.name;
}

class RefusedStore
    : public OpeningStore
    , public ::testing::WithParamInterface<RefusedFile>
{ };

// What the user is told follows from the problem; every description belongs to one kind.
PersistenceController::LoadProblem kindOf(const QString &description)
{
    using Problem = PersistenceController::LoadProblem;
    const struct
    {
        const char *start;
        Problem kind;
    } kinds[] = {{"The store was written by a newer version", Problem::Newer},
        {"The file at the store's path is not a store", Problem::Foreign},
        {"The store file could not be read", Problem::Damaged}};
    for (const auto &kind : kinds) {
        if (description.startsWith(QString::fromUtf8(kind.start)))
            return kind.kind;
    }
    return Problem::None;
}

TEST_P(RefusedStore, IsReportedAndLeftUntouched)
{
    const RefusedFile &c = GetParam();
    c.prepare(path());
    const QByteArray before = readFile(path());
    const QStringList filesBefore = filesIn(m_dir.path());
    ASSERT_EQ(filesBefore, QStringList {QStringLiteral("ScannedProduct.sqlite")});

    ConsoleCapture console;
    {
        PersistenceController store(path());
        EXPECT_FALSE(store.isLoaded());
        EXPECT_TRUE(store.loadError().startsWith(QString::fromUtf8(c.description))) << store.loadError().toStdString();
        EXPECT_EQ(store.loadProblem(), kindOf(QString::fromUtf8(c.description)));
        EXPECT_FALSE(store.viewContext()->hasStore());
        EXPECT_FALSE(store.viewContext()->fetchScannedProducts().ok());
        store.viewContext()->createProduct();
        EXPECT_FALSE(store.viewContext()->save().ok());
    }
    ASSERT_EQ(console.lines().size(), 1);
    const QString line = console.lines().front();
    EXPECT_TRUE(
        line.startsWith(QStringLiteral("Unresolved error ") + QString::fromUtf8(c.description) + QStringLiteral(", ")))
        << line.toStdString();
    EXPECT_TRUE(line.contains(path())) << line.toStdString();
    EXPECT_EQ(readFile(path()), before);
    // Nothing beside it either: no write-ahead log, shared-memory index or rollback journal was made.
    EXPECT_EQ(filesIn(m_dir.path()), filesBefore);
}

// Another program's SQLite file: a table of its own holding its data, at the given user_version.
std::function<void(const QString &)> foreignFile(int userVersion, bool writeAheadLog = false)
{
    return [userVersion, writeAheadLog](const QString &file) {
        withConnection(file, [&](QSqlDatabase &db) {
            if (writeAheadLog)
                QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode = WAL"));
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)"));
            QSqlQuery(db).exec(QStringLiteral("INSERT INTO notes (text) VALUES ('the other program''s data')"));
            QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = %1").arg(userVersion));
        });
    };
}

const char *const notOurs = "The file at the store's path is not a store of this program";

INSTANTIATE_TEST_SUITE_P(Store, RefusedStore,
    ::testing::Values(
        RefusedFile {"NewerSchema",
            [](const QString &file) {
                withConnection(file, [](QSqlDatabase &db) {
                    ASSERT_TRUE(StoreMigrations::migrate(db).isEmpty());
                    QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Future (x)"));
                    QSqlQuery(db).exec(QStringLiteral("INSERT INTO Future VALUES ('user data')"));
                    QSqlQuery(db).exec(
                        QStringLiteral("PRAGMA user_version = %1").arg(StoreMigrations::latestVersion() + 1));
                });
            },
            "The store was written by a newer version of the program"},
        RefusedFile {"NotADatabase", [](const QString &file) { writeFile(file, QByteArray(4096, 'x')); },
            "The store file could not be read"},
        RefusedFile {"ForeignAtVersionZero", foreignFile(0), notOurs},
        RefusedFile {"ForeignAtOurVersion", foreignFile(StoreMigrations::latestVersion()), notOurs},
        RefusedFile {"ForeignWithAVersionOfItsOwn", foreignFile(StoreMigrations::latestVersion() + 41), notOurs},
        RefusedFile {"ForeignInWriteAheadLogMode", foreignFile(0, true), notOurs},
        // A file with one of our table names, but not our schema: at version 0 it would once have been
        // migrated into.
        RefusedFile {"ATableOfOurNameAtVersionZero",
            [](const QString &file) {
                withConnection(file, [](QSqlDatabase &db) {
                    QSqlQuery(db).exec(QStringLiteral("CREATE TABLE ScannedProduct (x)"));
                    QSqlQuery(db).exec(QStringLiteral("INSERT INTO ScannedProduct VALUES ('old data')"));
                });
            },
            notOurs}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StoreMigration, AFailedStepLeavesTheFileAtItsOldVersion)
{
    // A table in the way of the first step makes it fail half-way: the step must roll back as a whole.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ScannedProduct.sqlite"));
    withConnection(path, [](QSqlDatabase &db) {
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE ScannedProduct (x)"));
        QSqlQuery(db).exec(QStringLiteral("INSERT INTO ScannedProduct VALUES ('old data')"));
        const QString error = StoreMigrations::migrate(db);
        EXPECT_TRUE(error.startsWith(QStringLiteral("migration to schema 1 failed: "))) << error.toStdString();
        EXPECT_EQ(StoreMigrations::storedVersion(db), 0);
        EXPECT_EQ(StoreMigrations::schemaObjects(db), QStringList {QStringLiteral("table ScannedProduct")});
    });
}

// A folder the store cannot use is reported with what is wrong with it, and nothing is created or changed.
struct UnusableFolder
{
    const char *name;
    /// Makes the problem inside the test folder; returns the store path to open.
    std::function<QString(const QString &testFolder)> prepare;
    const char *description;
    PersistenceController::LoadProblem kind;
    /// Permission bits do not stop root, so these cases only show for another user.
    bool needsPermissions = false;
};

void PrintTo(const UnusableFolder &c, std::ostream *os)
{
    *os << c.name;
}

// A temporary folder whose permissions a case takes away; they are given back so it can be removed.
class FolderWithPermissions : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ostrel::test::giveBackOwnerPermissions(m_dir.path());
    }

    QTemporaryDir m_dir;
};

class UnusableStoreFolder
    : public FolderWithPermissions
    , public ::testing::WithParamInterface<UnusableFolder>
{ };

constexpr auto readAndEnterOnly = QFile::ReadOwner | QFile::ExeOwner; // 0500

TEST_P(UnusableStoreFolder, IsReportedWithWhatIsWrong)
{
    const UnusableFolder &c = GetParam();
    if (c.needsPermissions && ::geteuid() == 0)
        GTEST_SKIP() << "running as root, where file permissions do not apply";
    ASSERT_TRUE(m_dir.isValid());
    const QString storePath = c.prepare(m_dir.path());
    const QStringList before = filesIn(m_dir.path(), QDirIterator::Subdirectories);

    ConsoleCapture console;
    PersistenceController store(storePath);
    EXPECT_FALSE(store.isLoaded());
    EXPECT_TRUE(store.loadError().startsWith(QString::fromUtf8(c.description))) << store.loadError().toStdString();
    EXPECT_EQ(store.loadProblem(), c.kind);
    ASSERT_EQ(console.lines().size(), 1);
    EXPECT_TRUE(console.lines().front().startsWith(
        QStringLiteral("Unresolved error ") + QString::fromUtf8(c.description) + QStringLiteral(", ")))
        << console.lines().front().toStdString();
    EXPECT_EQ(filesIn(m_dir.path(), QDirIterator::Subdirectories), before);
}

using Problem = PersistenceController::LoadProblem;

INSTANTIATE_TEST_SUITE_P(Store, UnusableStoreFolder,
    ::testing::Values(UnusableFolder {"AFileWhereTheFolderShouldBe",
                          [](const QString &folder) {
                              writeFile(folder + QStringLiteral("/Ostrel"), "a file, not a folder");
                              return folder + QStringLiteral("/Ostrel/ScannedProduct.sqlite");
                          },
                          "The store folder is not a folder", Problem::Unwritable},
        UnusableFolder {"AFileHigherUpThePath",
            [](const QString &folder) {
                writeFile(folder + QStringLiteral("/share"), "a file, not a folder");
                return folder + QStringLiteral("/share/Ostrel/ScannedProduct.sqlite");
            },
            "The store folder is not a folder", Problem::Unwritable},
        UnusableFolder {"AFolderWhereTheFileShouldBe",
            [](const QString &folder) {
                QDir(folder).mkpath(QStringLiteral("Ostrel/ScannedProduct.sqlite"));
                return folder + QStringLiteral("/Ostrel/ScannedProduct.sqlite");
            },
            "The store file is a folder", Problem::Unwritable},
        UnusableFolder {"AFolderThatCannotBeWritten",
            [](const QString &folder) {
                QDir(folder).mkdir(QStringLiteral("Ostrel"));
                QFile::setPermissions(folder + QStringLiteral("/Ostrel"), readAndEnterOnly);
                return folder + QStringLiteral("/Ostrel/ScannedProduct.sqlite");
            },
            "The store folder cannot be written (permission denied)", Problem::Unwritable, true},
        UnusableFolder {"AFolderThatCannotBeCreated",
            [](const QString &folder) {
                QDir(folder).mkdir(QStringLiteral("share"));
                QFile::setPermissions(folder + QStringLiteral("/share"), readAndEnterOnly);
                return folder + QStringLiteral("/share/Ostrel/ScannedProduct.sqlite");
            },
            "The store folder could not be created (permission denied)", Problem::Unwritable, true},
        // Nothing in it to read yet, and nothing can be put in.
        UnusableFolder {"ANewStoreFileThatCannotBeWritten",
            [](const QString &folder) {
                const QString file = folder + QStringLiteral("/ScannedProduct.sqlite");
                writeFile(file, QByteArray());
                QFile::setPermissions(file, QFile::ReadOwner);
                return file;
            },
            "The store file cannot be written (permission denied)", Problem::ReadOnlyFile, true},
        UnusableFolder {"AStoreFileThatCannotBeRead",
            [](const QString &folder) {
                const QString file = folder + QStringLiteral("/ScannedProduct.sqlite");
                writeFile(file, QByteArray());
                QFile::setPermissions(file, QFile::WriteOwner);
                return file;
            },
            "The store file could not be read (permission denied)", Problem::Damaged, true}),
    [](const auto &info) { return std::string(info.param.name); });

// A store of ours that can be read but not written: its history shows as it is, and nothing is written, made
// or changed beside it, whether it is the folder or the file that is read-only.
struct ReadOnlyCase
{
    const char *name;
    bool folderReadOnly;
    bool fileReadOnly;
    /// Ended while still open elsewhere: the last saves are still in the write-ahead log beside the file.
    bool withLog;
    PersistenceController::LoadProblem kind;
    const char *description;
};

void PrintTo(const ReadOnlyCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReadOnlyStore
    : public FolderWithPermissions
    , public ::testing::WithParamInterface<ReadOnlyCase>
{ };

TEST_P(ReadOnlyStore, ShowsItsHistoryAndKeepsNothingNew)
{
    const ReadOnlyCase &c = GetParam();
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, where file permissions do not apply (CTest runs this case as nobody)";
    ASSERT_TRUE(m_dir.isValid());
    const QString folder = m_dir.filePath(QStringLiteral("Ostrel"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/ScannedProduct.sqlite");
    const QByteArray picture("a picture's bytes");
    std::unique_ptr<PersistenceController> stillOpen;
    {
        auto earlier = std::make_unique<PersistenceController>(path);
        ASSERT_TRUE(earlier->isLoaded()) << earlier->loadError().toStdString();
        for (const char *code : {"first", "second"}) {
            ScannedProduct *entry = earlier->viewContext()->createScannedProduct();
            Product *product = earlier->viewContext()->createProduct();
            product->setCode(QString::fromLatin1(code));
            product->setImageData(picture);
            entry->setProducts(product);
            ASSERT_TRUE(earlier->viewContext()->save().ok());
        }
        if (c.withLog)
            stillOpen = std::move(earlier);
    }
    ASSERT_EQ(QFileInfo::exists(path + QStringLiteral("-wal")), c.withLog);
    if (c.fileReadOnly)
        QFile::setPermissions(path, QFile::ReadOwner);
    if (c.folderReadOnly)
        QFile::setPermissions(folder, readAndEnterOnly);
    const QByteArray before = readFile(path);
    const QStringList filesBefore = filesIn(folder);

    {
        ConsoleCapture console;
        PersistenceController store(path);
        ASSERT_TRUE(store.isLoaded()) << store.loadError().toStdString();
        EXPECT_FALSE(store.isWritable());
        EXPECT_EQ(store.loadProblem(), c.kind);
        EXPECT_TRUE(store.loadError().startsWith(QString::fromUtf8(c.description))) << store.loadError().toStdString();
        EXPECT_TRUE(console.lines().isEmpty()) << "the store did load";

        StoreContext &context = *store.viewContext();
        const FetchResult<ScannedProduct> history = context.fetchScannedProducts();
        ASSERT_TRUE(history.ok()) << history.error.toStdString();
        ASSERT_EQ(history.records.size(), 2);
        EXPECT_EQ(history.records.at(0)->products()->code(), QStringLiteral("first"));
        EXPECT_EQ(history.records.at(1)->products()->imageData(), picture);

        // A new entry stays in memory: the save fails and leaves it pending, shown after the older ones.
        ScannedProduct *scan = context.createScannedProduct();
        scan->setProducts(context.createProduct());
        EXPECT_FALSE(context.save().ok());
        EXPECT_TRUE(context.hasChanges());
        EXPECT_EQ(context.fetchScannedProducts().records.constLast(), scan);
    }
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(filesIn(folder), filesBefore);
}

INSTANTIATE_TEST_SUITE_P(Store, ReadOnlyStore,
    ::testing::Values(ReadOnlyCase {"AFolderThatCannotBeWritten", true, false, false, Problem::ReadOnlyFolder,
                          "The store folder cannot be written (permission denied)"},
        ReadOnlyCase {"AFileThatCannotBeWritten", false, true, false, Problem::ReadOnlyFile,
            "The store file cannot be written (permission denied)"},
        // Fixing the file alone would not help: the folder is what to name.
        ReadOnlyCase {"BothCannotBeWritten", true, true, false, Problem::ReadOnlyFolder,
            "The store folder cannot be written (permission denied)"},
        ReadOnlyCase {"AFolderThatCannotBeWrittenWithTheLogBesideTheFile", true, false, true, Problem::ReadOnlyFolder,
            "The store folder cannot be written (permission denied)"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SharedStore, ServesTheMainThreadAndStopsAnAccessFromAnyOther)
{
    PersistenceController &shared = PersistenceController::shared();
    EXPECT_EQ(&PersistenceController::shared(), &shared);
    EXPECT_EQ(shared.filePath(), PersistenceController::defaultFilePath());
    ASSERT_TRUE(shared.isLoaded()) << shared.loadError().toStdString();
    EXPECT_EQ(shared.viewContext()->thread(), QThread::currentThread());
    EXPECT_TRUE(shared.viewContext()->fetchScannedProducts().ok());

    // A worker would get a connection it must not use: the mistake stops the process where it is made. The
    // child process of the check starts this test afresh rather than copying the threads of this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            std::unique_ptr<QThread> worker(QThread::create([] { (void)PersistenceController::shared(); }));
            worker->start();
            worker->wait();
        },
        "for the main thread");
}

} // namespace
} // namespace ostrel
