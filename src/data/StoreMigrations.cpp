#include "data/StoreMigrations.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

namespace ostrel {

namespace {

// Step N brings a file from version N to version N + 1. Never edit a step that has shipped: add a new one.
// Row order (`seq`, the integer primary key) is the store's order of records. `key` is the permanent
// identifier's UUID. Relationships are stored as the target's key; the context keeps them consistent, so the
// file declares no foreign keys that could make a save fail over a link the context already dropped.
// Product images live in a table of their own: a picture is tens of kilobytes, and inside the product row it
// would spread every row over its own pages and make loading the history read all of them. A product
// without an image has no row there; one with an empty image has an empty blob.
const QList<QStringList> &steps()
{
    static const QList<QStringList> all = {
        {
            QStringLiteral("CREATE TABLE Nutriments ("
                           "seq INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE, "
                           "alcohol REAL NOT NULL DEFAULT 0, carbohydrates REAL NOT NULL DEFAULT 0, "
                           "energy_kcal REAL NOT NULL DEFAULT 0, fat REAL NOT NULL DEFAULT 0, "
                           "fiber REAL NOT NULL DEFAULT 0, proteins REAL NOT NULL DEFAULT 0, "
                           "salt REAL NOT NULL DEFAULT 0, saturated_fat REAL NOT NULL DEFAULT 0, "
                           "sugars REAL NOT NULL DEFAULT 0)"),
            QStringLiteral("CREATE TABLE Product ("
                           "seq INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE, "
                           "code TEXT, product_name TEXT, brands TEXT, brand_owner TEXT, allergens TEXT, "
                           "categories TEXT, countries TEXT, image_url TEXT, ingredients TEXT, "
                           "manufacturing_places TEXT, purchase_places TEXT, stores TEXT, "
                           "additives_tags TEXT, ingredients_analysis_tags TEXT, labels TEXT, "
                           "nutriments TEXT)"),
            QStringLiteral("CREATE TABLE ProductImage ("
                           "seq INTEGER PRIMARY KEY, product TEXT NOT NULL UNIQUE, imageData BLOB NOT NULL)"),
            QStringLiteral("CREATE INDEX Product_code ON Product(code)"),
            QStringLiteral("CREATE INDEX Product_nutriments ON Product(nutriments)"),
            QStringLiteral("CREATE TABLE ScannedProduct ("
                           "seq INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE, "
                           "id TEXT, userDefaultsKey TEXT, products TEXT)"),
            QStringLiteral("CREATE INDEX ScannedProduct_products ON ScannedProduct(products)"),
        },
        // Which nutrient values the database gave, one bit per value column in the order of the columns
        // (alcohol is bit 0). The rows already there get NULL: they know their values only, and a missing
        // value was written as 0 among them.
        {
            QStringLiteral("ALTER TABLE Nutriments ADD COLUMN given INTEGER"),
        },
    };
    return all;
}

QString describe(const QSqlError &error)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

} // namespace

int StoreMigrations::latestVersion()
{
    return static_cast<int>(steps().size());
}

QStringList StoreMigrations::tablesAt(int version)
{
    if (version <= 0 || version > latestVersion())
        return {};
    // Replaying the steps on an empty in-memory file gives the answer even once later steps rename or drop
    // tables, with no second list to keep in step with them.
    const QString name = QStringLiteral("ostrel-schema-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QStringList tables;
    {
        QSqlDatabase scratch = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        scratch.setDatabaseName(QStringLiteral(":memory:"));
        if (scratch.open()) {
            QSqlQuery query(scratch);
            for (int step = 0; step < version; ++step) {
                for (const QString &statement : steps().at(step))
                    query.exec(statement);
            }
            for (const QString &object : schemaObjects(scratch).value_or(QStringList())) {
                if (object.startsWith(QStringLiteral("table ")))
                    tables.append(object.mid(6));
            }
            query.finish();
        }
        scratch.close();
    }
    QSqlDatabase::removeDatabase(name);
    return tables;
}

std::optional<QStringList> StoreMigrations::schemaObjects(const QSqlDatabase &database, QString *error)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    // SQLite's own tables and automatic indexes (sqlite_sequence, sqlite_stat1, sqlite_autoindex_...) come and
    // go with its features, not with the schema.
    if (!query.exec(QStringLiteral("SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!' "
                                   "ORDER BY name, type"))) {
        if (error)
            *error = describe(query.lastError());
        return std::nullopt;
    }
    QStringList objects;
    while (query.next())
        objects.append(query.value(0).toString() + u' ' + query.value(1).toString());
    return objects;
}

int StoreMigrations::storedVersion(const QSqlDatabase &database, QString *error)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        if (error)
            *error = describe(query.lastError());
        return -1;
    }
    return query.value(0).toInt();
}

QString StoreMigrations::migrate(QSqlDatabase &database)
{
    QString error;
    const int stored = storedVersion(database, &error);
    if (stored < 0)
        return QStringLiteral("cannot read the schema version: ") + error;
    if (stored > latestVersion()) {
        return QStringLiteral("the store was written by a newer version of the program (schema %1, this "
                              "version reads up to %2)")
            .arg(stored)
            .arg(latestVersion());
    }
    for (int version = stored; version < latestVersion(); ++version) {
        if (!database.transaction())
            return QStringLiteral("cannot start migration to schema %1: %2")
                .arg(version + 1)
                .arg(describe(database.lastError()));
        QSqlQuery query(database);
        QStringList statements = steps().at(version);
        // PRAGMA does not take bound values; the number is ours.
        statements.append(QStringLiteral("PRAGMA user_version = %1").arg(version + 1));
        for (const QString &statement : std::as_const(statements)) {
            if (!query.exec(statement)) {
                const QString reason = describe(query.lastError());
                query.finish();
                database.rollback();
                return QStringLiteral("migration to schema %1 failed: %2").arg(version + 1).arg(reason);
            }
        }
        query.finish();
        if (!database.commit()) {
            const QString reason = describe(database.lastError());
            database.rollback();
            return QStringLiteral("migration to schema %1 failed: %2").arg(version + 1).arg(reason);
        }
    }
    return {};
}

} // namespace ostrel
