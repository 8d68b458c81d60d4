#include "StoreTestSupport.h"

#include "data/StoreMigrations.h"
#include "platform/Console.h"

#include <QFile>
#include <QSqlDatabase>
#include <QThread>

#include <functional>
#include <vector>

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

TEST_F(OpeningStore, ReopeningACurrentFileRunsNoStepAgain)
{
    {
        PersistenceController store(path());
        store.viewContext()->createProduct()->setCode(QStringLiteral("kept"));
        ASSERT_TRUE(store.viewContext()->save().ok());
    }
    PersistenceController store(path());
    ASSERT_TRUE(store.isLoaded()) << store.loadError().toStdString();
    EXPECT_EQ(store.viewContext()->fetchProductsByCode(QStringLiteral("kept")).records.size(), 1);
}

// Files the program must refuse, and leave exactly as they are.
struct RefusedFile
{
    const char *name;
    std::function<void(const QString &)> prepare;
    const char *description;
};

class RefusedStore
    : public OpeningStore
    , public ::testing::WithParamInterface<RefusedFile>
{ };

TEST_P(RefusedStore, IsReportedAndLeftUntouched)
{
    const RefusedFile &c = GetParam();
    c.prepare(path());
    const QByteArray before = readFile(path());

    ConsoleCapture console;
    {
        PersistenceController store(path());
        EXPECT_FALSE(store.isLoaded());
        EXPECT_FALSE(store.loadError().isEmpty());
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
}

INSTANTIATE_TEST_SUITE_P(Store, RefusedStore,
    ::testing::Values(
        RefusedFile {"NewerSchema",
            [](const QString &file) {
                withConnection(file, [](QSqlDatabase &db) {
                    QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Future (x)"));
                    QSqlQuery(db).exec(QStringLiteral("INSERT INTO Future VALUES ('user data')"));
                    QSqlQuery(db).exec(
                        QStringLiteral("PRAGMA user_version = %1").arg(StoreMigrations::latestVersion() + 1));
                });
            },
            "The store was written by a newer version of the program"},
        RefusedFile {"NotADatabase", [](const QString &file) { writeFile(file, QByteArray(4096, 'x')); },
            "The store file could not be read"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(OpeningStore, AFailedMigrationStepLeavesTheFileAtItsOldVersion)
{
    // A table in the way of the first step makes it fail half-way: the step must roll back as a whole.
    withConnection(path(), [](QSqlDatabase &db) {
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE ScannedProduct (x)"));
        QSqlQuery(db).exec(QStringLiteral("INSERT INTO ScannedProduct VALUES ('old data')"));
    });
    ConsoleCapture console;
    PersistenceController store(path());
    EXPECT_FALSE(store.isLoaded());
    ASSERT_EQ(console.lines().size(), 1);
    EXPECT_TRUE(console.lines().front().startsWith(QStringLiteral("Unresolved error ")));
    withConnection(path(), [](QSqlDatabase &db) {
        EXPECT_EQ(StoreMigrations::storedVersion(db), 0);
        QSqlQuery tables(db);
        ASSERT_TRUE(tables.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Nutriments'")));
        ASSERT_TRUE(tables.next());
        EXPECT_EQ(tables.value(0).toInt(), 0);
    });
}

TEST(SharedStore, IsCreatedOnceForConcurrentFirstAccessAndServesTheMainThread)
{
    std::vector<PersistenceController *> seen(4, nullptr);
    std::vector<std::unique_ptr<QThread>> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back(QThread::create([&seen, i] { seen[i] = &PersistenceController::shared(); }));
        threads.back()->start();
    }
    for (auto &thread : threads)
        ASSERT_TRUE(thread->wait(10000));
    PersistenceController &shared = PersistenceController::shared();
    for (PersistenceController *controller : seen)
        EXPECT_EQ(controller, &shared);
    EXPECT_EQ(shared.filePath(), PersistenceController::defaultFilePath());
    ASSERT_TRUE(shared.isLoaded()) << shared.loadError().toStdString();
    EXPECT_EQ(shared.viewContext()->thread(), QThread::currentThread());
    EXPECT_TRUE(shared.viewContext()->fetchScannedProducts().ok());
}

} // namespace
} // namespace ostrel
