/*
 * Keeps an in-memory unit of work over an SQL database for history entries, products and nutrient
 * records. Fetches turn rows into records registered by key, so one key maps to one object and an
 * object already known keeps its unsaved changes. Creates, edits and deletes wait in the inserted,
 * updated and deleted lists. save() writes inserts, then updates, then deletions, then removes
 * products and nutrient rows no longer referenced, all in one transaction, and only after the
 * commit marks records saved and forgets deleted ones; until then fetches skip deleted keys.
 */
#include "data/StoreContext.h"

#include "data/StringArrayToDataTransformer.h"

#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

Q_LOGGING_CATEGORY(lcStore, "ostrel.store")

namespace ostrel {

namespace {

// The error text that fetches and save return when no open database is there.
const QString notOpen = QStringLiteral("the store is not open");

// Change-tracking bits of a product beyond its texts and lists (see Product.cpp).
constexpr int productImageBit = Product::textCount + Product::listCount;
// The image and nutriments bits follow the texts and lists: with 10 texts and 3 lists, the image
// would be bit 13 and the nutriments bit 14.
constexpr int productNutrimentsBit = productImageBit + 1;
// Every bit set, so rowOf includes every column when it builds an insert.
constexpr quint64 allColumns = ~quint64(0);

QString describe(const QSqlError &error)
{
    const QString text = error.text().trimmed();
    // An error with blank text still gives a readable message.
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

QString keyText(const QUuid &key)
{
    return key.toString(QUuid::WithoutBraces);
}

QVariant nullText()
{
    // A null variant typed as QString, so the bound parameter is SQL NULL.
    return QVariant(QMetaType::fromType<QString>());
}

QVariant textValue(const std::optional<QString> &text)
{
    // An absent text binds NULL; a present one, even when empty, binds its text.
    return text ? QVariant(*text) : nullText();
}

QVariant keyValue(const StoreRecord *record)
{
    return record ? QVariant(keyText(record->key())) : nullText();
}

std::optional<QString> readText(const QSqlQuery &query, int column)
{
    // NULL reads as absent. A null QString from a non-null column becomes an empty one, so
    // "present but empty" stays different from absent.
    if (query.isNull(column))
        return std::nullopt;
    QString text = query.value(column).toString();
    if (text.isNull())
        text = QStringLiteral("");
    return text;
}

QString join(const QString &prefix, const QStringList &columns)
{
    // Prefixes each column: "p." with {code, name} gives "p.code, p.name".
    QStringList qualified;
    for (const QString &column : columns)
        qualified.append(prefix + column);
    return qualified.join(QStringLiteral(", "));
}

// The product columns a fetch reads, in the order of the change-tracking bits (the image is read on demand).
const QStringList &productReadColumns()
{
    // Built once on first use. productFromRow reads these columns by position, so this order and
    // its reading loop must change together.
    static const QStringList columns = [] {
        QStringList list;
        for (int i = 0; i < Product::textCount; ++i)
            list.append(QString::fromLatin1(Product::columnName(static_cast<Product::Text>(i))));
        for (int i = 0; i < Product::listCount; ++i)
            list.append(QString::fromLatin1(Product::columnName(static_cast<Product::List>(i))));
        list.append(QStringLiteral("nutriments"));
        return list;
    }();
    return columns;
}

const QStringList &nutrimentColumns()
{
    // The values, then the given-mask column, in the order nutrimentsFromRow reads them.
    static const QStringList columns = [] {
        QStringList list;
        for (int i = 0; i < Nutriments::valueCount; ++i)
            list.append(QString::fromLatin1(Nutriments::columnName(static_cast<Nutriments::Value>(i))));
        list.append(QString::fromLatin1(Nutriments::givenColumnName()));
        return list;
    }();
    return columns;
}

// Offsets within a joined row: product block = seq, key, read columns; nutriment block = seq, key, values,
// given values.
constexpr int productBlockSize = 2 + Product::textCount + Product::listCount + 1;
// With 5 values, for example, a nutriment block spans 8 columns: seq, key, five values and the
// given mask.
constexpr int nutrimentBlockSize = 2 + Nutriments::valueCount + 1;

struct Row
{
    QStringList columns;
    QVariantList values;
};

// Builds the column names and bound values for the bits set in mask, so an update writes only the
// changed columns. The record type is found by qobject_cast; any other type gives an empty row.
Row rowOf(const StoreRecord *record, quint64 mask)
{
    Row row;
    auto add = [&row, mask](int bit, const QString &column, const QVariant &value) {
        // With mask 0b101 on a history entry, for example, id and products are added but
        // userDefaultsKey is not.
        if (mask & (quint64(1) << bit)) {
            row.columns.append(column);
            row.values.append(value);
        }
    };
    if (const auto *product = qobject_cast<const Product *>(record)) {
        for (int i = 0; i < Product::textCount; ++i) {
            const auto which = static_cast<Product::Text>(i);
            add(i, QString::fromLatin1(Product::columnName(which)), textValue(product->text(which)));
        }
        for (int i = 0; i < Product::listCount; ++i) {
            const auto which = static_cast<Product::List>(i);
            add(Product::textCount + i, QString::fromLatin1(Product::columnName(which)),
                StringArrayToDataTransformer::transformedValue(product->list(which)));
        }
        // The nutrient link is stored as the other record's key text, or NULL when there is none.
        add(productNutrimentsBit, QStringLiteral("nutriments"), keyValue(product->nutriments()));
    } else if (const auto *entry = qobject_cast<const ScannedProduct *>(record)) {
        add(0, QStringLiteral("id"), entry->id() ? QVariant(keyText(*entry->id())) : nullText());
        add(1, QStringLiteral("userDefaultsKey"), textValue(entry->userDefaultsKey()));
        add(2, QStringLiteral("products"), keyValue(entry->products()));
    } else if (const auto *nutriments = qobject_cast<const Nutriments *>(record)) {
        for (int i = 0; i < Nutriments::valueCount; ++i) {
            const auto which = static_cast<Nutriments::Value>(i);
            add(i, QString::fromLatin1(Nutriments::columnName(which)), nutriments->value(which));
        }
        const std::optional<int> given = nutriments->givenMask();
        // A missing mask binds a typed integer NULL, as in rows written before the mask existed.
        add(Nutriments::givenColumn, QString::fromLatin1(Nutriments::givenColumnName()),
            given ? QVariant(*given) : QVariant(QMetaType(QMetaType::Int)));
    }
    return row;
}

bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values, QString *error)
{
    // Prepares the statement, binds the values by position in order and runs it; on failure it
    // writes the description to error and returns false. The values must match the "?" marks one
    // for one.
    if (!query.prepare(sql)) {
        *error = describe(query.lastError());
        return false;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        *error = describe(query.lastError());
        return false;
    }
    return true;
}

} // namespace

// Scratch state of one save: filled while the rows are written, then read to update the in-memory
// records after the commit.
struct StoreContext::SaveWork
{
    QHash<StoreRecord *, qint64> sequences; // row numbers of inserted records
    QSet<QUuid> productCandidates; // products that lost a history entry
    QSet<QUuid> nutrimentCandidates; // nutrient records that lost their product
    QSet<QUuid> removedKeys; // rows removed by the delete rules
};

StoreContext::StoreContext(const QSqlDatabase &database, QObject *parent)
    : QObject(parent)
    , m_database(database)
{ }

StoreContext::~StoreContext() = default;

bool StoreContext::hasStore() const
{
    return m_database.isValid() && m_database.isOpen();
}

bool StoreContext::hasChanges() const
{
    return !m_inserted.isEmpty() || !m_updated.isEmpty() || !m_deleted.isEmpty();
}

template <typename Record>
Record *StoreContext::registered(const QUuid &key) const
{
    // Null both when the key is unknown and when it belongs to a record of another type.
    return qobject_cast<Record *>(m_registered.value(key));
}

void StoreContext::registerRecord(StoreRecord *record)
{
    // Keyed by UUID; registering a second record with the same key replaces the first in the map.
    m_registered.insert(record->key(), record);
}

void StoreContext::forgetRecord(StoreRecord *record)
{
    m_registered.remove(record->key());
    // The record leaves the map, turns detached and loses its change bits; the object itself is
    // not deleted here.
    record->m_state = StoreRecord::State::Detached;
    record->m_dirty = 0;
}

ScannedProduct *StoreContext::createScannedProduct()
{
    // A new record gets a fresh UUID and is registered, so fetches return this same object; it
    // waits in m_inserted until save.
    auto *record = new ScannedProduct(this, QUuid::createUuid(), StoreRecord::State::Inserted);
    registerRecord(record);
    m_inserted.append(record);
    return record;
}

Product *StoreContext::createProduct()
{
    auto *record = new Product(this, QUuid::createUuid(), StoreRecord::State::Inserted);
    registerRecord(record);
    m_inserted.append(record);
    return record;
}

Nutriments *StoreContext::createNutriments()
{
    auto *record = new Nutriments(this, QUuid::createUuid(), StoreRecord::State::Inserted);
    registerRecord(record);
    m_inserted.append(record);
    return record;
}

void StoreContext::recordChanged(StoreRecord *record)
{
    // Only saved records join m_updated: an inserted record is written whole at save, and a
    // deleted one is not rewritten.
    if (record->m_state == StoreRecord::State::Saved)
        m_updated.insert(record);
}

// --- Fetching -------------------------------------------------------------------------------------------

QUuid StoreContext::liveKeyAt(const QSqlQuery &query, int column) const
{
    // A NULL key, and the key of a record deleted but not yet saved, both come back as the null
    // UUID, which callers treat as no row.
    if (query.isNull(column))
        return {};
    const QUuid key = QUuid::fromString(query.value(column).toString());
    return m_deletedKeys.contains(key) ? QUuid() : key;
}

Nutriments *StoreContext::nutrimentsFromRow(const QSqlQuery &query, int offset)
{
    const QUuid key = liveKeyAt(query, offset + 1);
    if (key.isNull())
        return nullptr;
    // An object already registered is returned as it is, so file values never overwrite its
    // unsaved edits.
    if (auto *known = registered<Nutriments>(key))
        return known;
    auto *nutriments = new Nutriments(this, key, StoreRecord::State::Saved);
    // By position: offset holds seq, offset + 1 the key, then the values, then the given mask.
    nutriments->m_sequence = query.value(offset).toLongLong();
    for (int i = 0; i < Nutriments::valueCount; ++i)
        nutriments->m_values[static_cast<size_t>(i)] = query.value(offset + 2 + i).toDouble();
    // NULL: a row written before the store kept which values were given.
    const int givenAt = offset + 2 + Nutriments::valueCount;
    nutriments->m_givenMask = query.isNull(givenAt) ? std::nullopt : std::optional<int>(query.value(givenAt).toInt());
    registerRecord(nutriments);
    return nutriments;
}

Product *StoreContext::productFromRow(const QSqlQuery &query, int offset, int nutrimentOffset)
{
    const QUuid key = liveKeyAt(query, offset + 1);
    if (key.isNull())
        return nullptr;
    if (auto *known = registered<Product>(key))
        return known; // keeps its unsaved changes
    auto *product = new Product(this, key, StoreRecord::State::Saved);
    product->m_sequence = query.value(offset).toLongLong();
    // The texts begin after seq and key; column then moves through the texts and the lists in the
    // order of productReadColumns.
    int column = offset + 2;
    for (auto &text : product->m_texts)
        text = readText(query, column++);
    for (int i = 0; i < Product::listCount; ++i, ++column) {
        // A NULL list column leaves that list at its default.
        if (query.isNull(column))
            continue;
        auto &list = product->m_lists[static_cast<size_t>(i)];
        list = StringArrayToDataTransformer::reverseTransformedValue(query.value(column));
        if (!list) {
            // Reads as absent; the stored text stays in the file unless a new value replaces it.
            qCWarning(lcStore) << "Unreadable list" << Product::columnName(static_cast<Product::List>(i))
                               << "in product" << key;
        }
    }
    // The image is not in the joined row; loadImageData reads it from ProductImage when it is
    // needed.
    product->m_imageLoaded = false;
    // The product's nutrient block comes from the same row.
    product->m_nutriments = nutrimentsFromRow(query, nutrimentOffset);
    registerRecord(product);
    return product;
}

FetchResult<ScannedProduct> StoreContext::fetchScannedProducts()
{
    FetchResult<ScannedProduct> result;
    if (!hasStore()) {
        result.error = notOpen;
        return result;
    }
    // First the order and the keys alone: after a save every entry is usually known already, and reloading
    // the history then costs one narrow scan instead of reading every product again.
    QList<QUuid> order;
    // Becomes true as soon as one key has no registered record; the full joined read then runs
    // once.
    bool missing = false;
    {
        QSqlQuery keys(m_database);
        keys.setForwardOnly(true);
        // Ordering by seq keeps the order in which entries were first written.
        if (!keys.exec(QStringLiteral("SELECT key FROM ScannedProduct ORDER BY seq"))) {
            result.error = describe(keys.lastError());
            return result;
        }
        while (keys.next()) {
            const QUuid key = liveKeyAt(keys, 0);
            if (key.isNull())
                continue; // deletion pending
            order.append(key);
            missing = missing || !m_registered.contains(key);
        }
        if (keys.lastError().isValid()) {
            result.error = describe(keys.lastError());
            return result;
        }
    }
    if (missing) {
        // loadScannedProducts skips registered keys, so it only adds the missing entries.
        if (QString error = loadScannedProducts(); !error.isEmpty()) {
            result.error = error;
            return result;
        }
    }
    // Saved entries come first in file order, then new unsaved ones in the order they were
    // created.
    result.records.reserve(order.size() + m_inserted.size());
    for (const QUuid &key : std::as_const(order)) {
        if (auto *entry = registered<ScannedProduct>(key))
            result.records.append(entry);
    }
    for (StoreRecord *record : std::as_const(m_inserted)) {
        if (auto *entry = qobject_cast<ScannedProduct *>(record))
            result.records.append(entry);
    }
    return result;
}

QString StoreContext::loadScannedProducts()
{
    // Left joins: an entry without a product, or a product without nutrient values, gives NULL
    // keys, which become null pointers.
    static const QString sql
        = QStringLiteral("SELECT s.seq, s.key, s.id, s.userDefaultsKey, p.seq, p.key, %1, n.seq, n.key, %2 "
                         "FROM ScannedProduct s LEFT JOIN Product p ON p.key = s.products "
                         "LEFT JOIN Nutriments n ON n.key = p.nutriments ORDER BY s.seq")
              .arg(join(QStringLiteral("p."), productReadColumns()), join(QStringLiteral("n."), nutrimentColumns()));
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    if (!query.exec(sql))
        return describe(query.lastError());
    // Columns 0 to 3 hold the entry's seq, key, id and userDefaultsKey, so the product block
    // starts at 4 and the nutrient block directly after it.
    constexpr int productOffset = 4;
    constexpr int nutrimentOffset = productOffset + productBlockSize;
    while (query.next()) {
        const QUuid key = liveKeyAt(query, 1);
        if (key.isNull() || m_registered.contains(key))
            continue; // deletion pending, or known already (and possibly changed since)
        auto *entry = new ScannedProduct(this, key, StoreRecord::State::Saved);
        entry->m_sequence = query.value(0).toLongLong();
        // A NULL id stays absent.
        if (!query.isNull(2))
            entry->m_id = QUuid::fromString(query.value(2).toString());
        entry->m_userDefaultsKey = readText(query, 3);
        entry->m_products = productFromRow(query, productOffset, nutrimentOffset);
        registerRecord(entry);
    }
    // A step error ends the loop and is reported; entries read before it stay registered.
    return query.lastError().isValid() ? describe(query.lastError()) : QString();
}

FetchResult<Product> StoreContext::fetchProductsByCode(const QString &code, int limit)
{
    FetchResult<Product> result;
    if (!hasStore()) {
        result.error = notOpen;
        return result;
    }
    // A null code is bound as empty text, because "= NULL" never matches in SQL.
    const QString wanted = code.isNull() ? QStringLiteral("") : code;
    static const QString sql
        = QStringLiteral("SELECT p.seq, p.key, %1, n.seq, n.key, %2 FROM Product p "
                         "LEFT JOIN Nutriments n ON n.key = p.nutriments "
                         "WHERE p.code = ? ORDER BY p.seq")
              .arg(join(QStringLiteral("p."), productReadColumns()), join(QStringLiteral("n."), nutrimentColumns()));
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    QString error;
    if (!exec(query, sql, {wanted}, &error)) {
        result.error = error;
        return result;
    }
    QList<Product *> saved;
    while (query.next()) {
        // Here the product block starts at column 0, so its nutrient block starts at
        // productBlockSize.
        Product *product = productFromRow(query, 0, productBlockSize);
        // A product whose code changed in memory no longer matches, whatever the file still says.
        if (product && product->code() == wanted)
            saved.append(product);
    }
    if (query.lastError().isValid()) {
        result.error = describe(query.lastError());
        return result;
    }
    // Saved products whose code was changed to the wanted one have not reached the file yet.
    for (StoreRecord *record : std::as_const(m_updated)) {
        auto *product = qobject_cast<Product *>(record);
        if (product && product->code() == wanted && !saved.contains(product))
            saved.append(product);
    }
    // Sorting by sequence puts products taken from m_updated among the file's rows in file order.
    std::sort(
        saved.begin(), saved.end(), [](const Product *a, const Product *b) { return a->m_sequence < b->m_sequence; });
    result.records = saved;
    // New unsaved products go after every saved one.
    for (StoreRecord *record : std::as_const(m_inserted)) {
        auto *product = qobject_cast<Product *>(record);
        if (product && product->code() == wanted)
            result.records.append(product);
    }
    // A limit of zero or less means no limit; limit 1 with two saved matches keeps the one saved
    // first.
    if (limit > 0 && result.records.size() > limit)
        result.records.resize(limit);
    return result;
}

void StoreContext::loadImageData(const Product *product) const
{
    // Without a store, the product's image stays as it was.
    if (!hasStore())
        return;
    QSqlQuery query(m_database);
    QString error;
    if (!exec(query, QStringLiteral("SELECT imageData FROM ProductImage WHERE product = ?"), {keyText(product->key())},
            &error)) {
        qCWarning(lcStore) << "Could not read the image of product" << product->key() << error;
        return;
    }
    // No row, or a NULL image, leaves the image untouched; an empty blob is kept as an empty
    // non-null array, so it differs from no image.
    if (query.next() && !query.isNull(0)) {
        QByteArray bytes = query.value(0).toByteArray();
        if (bytes.isNull())
            bytes = QByteArray("", 0);
        product->m_imageData = bytes;
    }
}

// --- Deleting -------------------------------------------------------------------------------------------

void StoreContext::unlinkReferencesTo(StoreRecord *record)
{
    // Clears in-memory pointers to the record being deleted: entries lose their product and
    // products lose their nutrient values. Only registered records are searched; rows never loaded
    // are unlinked in SQL by writeDeletion.
    if (auto *product = qobject_cast<Product *>(record)) {
        for (StoreRecord *other : std::as_const(m_registered)) {
            auto *entry = qobject_cast<ScannedProduct *>(other);
            if (entry && entry->products() == product)
                entry->setProducts(nullptr);
        }
    } else if (auto *nutriments = qobject_cast<Nutriments *>(record)) {
        for (StoreRecord *other : std::as_const(m_registered)) {
            auto *owner = qobject_cast<Product *>(other);
            if (owner && owner->nutriments() == nutriments)
                owner->setNutriments(nullptr);
        }
    }
}

void StoreContext::deleteRecord(StoreRecord *record)
{
    // Null, foreign and already deleted records are ignored, so a second delete does nothing.
    if (!record || record->m_context != this || record->isDeleted())
        return;
    unlinkReferencesTo(record);
    // The delete rules run at save, when it is known which other records still use these.
    if (auto *entry = qobject_cast<ScannedProduct *>(record); entry && entry->products())
        m_orphanProducts.insert(entry->products()->key());
    if (auto *product = qobject_cast<Product *>(record); product && product->nutriments())
        m_orphanNutriments.insert(product->nutriments()->key());
    // An inserted record never reached the file: it is dropped and forgotten, and no deletion is
    // written.
    if (record->m_state == StoreRecord::State::Inserted) {
        m_inserted.removeOne(record);
        forgetRecord(record);
        return;
    }
    m_updated.remove(record);
    record->m_state = StoreRecord::State::Deleted;
    m_deleted.append(record);
    // Its key makes fetches skip its row until save removes it.
    m_deletedKeys.insert(record->key());
}

// --- Saving ---------------------------------------------------------------------------------------------

QString StoreContext::writeInsert(StoreRecord *record, SaveWork &work)
{
    // Inserts the key and every column. The row number from lastInsertId becomes the record's
    // sequence after the commit, and a product also gets its image row.
    const Row row = rowOf(record, allColumns);
    // One "?" per column plus one for the key: the three entry columns give four marks.
    QStringList marks(row.columns.size() + 1, QStringLiteral("?"));
    const QString sql
        = QStringLiteral("INSERT INTO %1 (key, %2) VALUES (%3)")
              .arg(record->entityName(), row.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    QSqlQuery query(m_database);
    QString error;
    if (!exec(query, sql, QVariantList {keyText(record->key())} + row.values, &error))
        return QStringLiteral("cannot write %1 %2: %3").arg(record->entityName(), keyText(record->key()), error);
    work.sequences.insert(record, query.lastInsertId().toLongLong());
    if (auto *product = qobject_cast<Product *>(record))
        return writeImage(product);
    return {};
}

QString StoreContext::writeImage(Product *product)
{
    const QString key = keyText(product->key());
    const std::optional<QByteArray> &bytes = product->imageData();
    QSqlQuery query(m_database);
    QString error;
    // The old image row is always removed first, and a new one is written only when the product
    // has image data, so an absent image leaves no row.
    bool ok = exec(query, QStringLiteral("DELETE FROM ProductImage WHERE product = ?"), {key}, &error);
    if (ok && bytes) {
        ok = exec(query, QStringLiteral("INSERT INTO ProductImage (product, imageData) VALUES (?, ?)"),
            {key, bytes->isNull() ? QByteArray("", 0) : *bytes}, &error);
    }
    return ok ? QString() : QStringLiteral("cannot write the image of product %1: %2").arg(key, error);
}

QString StoreContext::writeUpdate(StoreRecord *record)
{
    // The image bit has no column in rowOf, so the image is written on its own, before the
    // columns.
    if (auto *product = qobject_cast<Product *>(record);
        product && (record->m_dirty & (quint64(1) << productImageBit))) {
        if (QString error = writeImage(product); !error.isEmpty())
            return error;
    }
    const Row row = rowOf(record, record->m_dirty);
    // A record whose only change was its image has no column left and runs no UPDATE.
    if (row.columns.isEmpty())
        return {};
    QStringList assignments;
    for (const QString &column : row.columns)
        assignments.append(column + QStringLiteral(" = ?"));
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE key = ?")
                            .arg(record->entityName(), assignments.join(QStringLiteral(", ")));
    QSqlQuery query(m_database);
    QString error;
    // The values, then the key, matching the SET marks and then the WHERE mark.
    if (!exec(query, sql, row.values + QVariantList {keyText(record->key())}, &error))
        return QStringLiteral("cannot update %1 %2: %3").arg(record->entityName(), keyText(record->key()), error);
    return {};
}

QString StoreContext::writeDeletion(StoreRecord *record, SaveWork &work)
{
    const QString key = keyText(record->key());
    QSqlQuery query(m_database);
    QString error;
    bool ok = true;
    // Reads the links this row holds in the file before deleting it, to collect records that may
    // be left unused. Rows pointing at this one are set to NULL, so no link names a missing key,
    // and then the row itself is deleted.
    if (qobject_cast<ScannedProduct *>(record)) {
        // The product this entry pointed at in the file, which may differ from the one in memory.
        ok = exec(query, QStringLiteral("SELECT products FROM ScannedProduct WHERE key = ?"), {key}, &error);
        if (ok && query.next() && !query.isNull(0))
            work.productCandidates.insert(QUuid::fromString(query.value(0).toString()));
    } else if (qobject_cast<Product *>(record)) {
        ok = exec(query, QStringLiteral("SELECT nutriments FROM Product WHERE key = ?"), {key}, &error);
        if (ok && query.next() && !query.isNull(0))
            work.nutrimentCandidates.insert(QUuid::fromString(query.value(0).toString()));
        // History entries pointing at the deleted product get NULL, and its image row is removed
        // too.
        ok = ok
            && exec(
                query, QStringLiteral("UPDATE ScannedProduct SET products = NULL WHERE products = ?"), {key}, &error);
        ok = ok && exec(query, QStringLiteral("DELETE FROM ProductImage WHERE product = ?"), {key}, &error);
    } else if (qobject_cast<Nutriments *>(record)) {
        ok = exec(query, QStringLiteral("UPDATE Product SET nutriments = NULL WHERE nutriments = ?"), {key}, &error);
    }
    // Runs only when every earlier step succeeded; any failing step gives one message naming the
    // record.
    ok = ok && exec(query, QStringLiteral("DELETE FROM %1 WHERE key = ?").arg(record->entityName()), {key}, &error);
    if (!ok)
        return QStringLiteral("cannot delete %1 %2: %3").arg(record->entityName(), key, error);
    return {};
}

// A candidate product is removed only when no history entry in the file points at it, and its
// nutrient record then becomes a candidate. Products run first, so those new candidates are
// checked in the same call.
QString StoreContext::removeOrphans(SaveWork &work)
{
    QSqlQuery query(m_database);
    QString error;
    auto failed = [&error](const QString &what) { return QStringLiteral("cannot remove %1: %2").arg(what, error); };
    for (const QUuid &candidate : std::as_const(work.productCandidates)) {
        const QString key = keyText(candidate);
        if (!exec(query, QStringLiteral("SELECT 1 FROM ScannedProduct WHERE products = ? LIMIT 1"), {key}, &error))
            return failed(QStringLiteral("an unused product"));
        if (query.next())
            continue; // another history entry still shows this product
        if (!exec(query, QStringLiteral("SELECT nutriments FROM Product WHERE key = ?"), {key}, &error))
            return failed(QStringLiteral("an unused product"));
        if (!query.next())
            continue; // already gone
        if (!query.isNull(0))
            work.nutrimentCandidates.insert(QUuid::fromString(query.value(0).toString()));
        if (!exec(query, QStringLiteral("DELETE FROM ProductImage WHERE product = ?"), {key}, &error)
            || !exec(query, QStringLiteral("DELETE FROM Product WHERE key = ?"), {key}, &error))
            return failed(QStringLiteral("an unused product"));
        work.removedKeys.insert(candidate);
    }
    for (const QUuid &candidate : std::as_const(work.nutrimentCandidates)) {
        const QString key = keyText(candidate);
        if (!exec(query, QStringLiteral("SELECT 1 FROM Product WHERE nutriments = ? LIMIT 1"), {key}, &error))
            return failed(QStringLiteral("unused nutrient values"));
        if (query.next())
            continue;
        if (!exec(query, QStringLiteral("DELETE FROM Nutriments WHERE key = ?"), {key}, &error))
            return failed(QStringLiteral("unused nutrient values"));
        // Only a row actually deleted counts as removed; a key already gone is not reported.
        if (query.numRowsAffected() > 0)
            work.removedKeys.insert(candidate);
    }
    return {};
}

SaveResult StoreContext::save()
{
    // With nothing pending this succeeds even when no store is open.
    if (!hasChanges())
        return {};
    if (!hasStore())
        return {notOpen};
    // All writes share one transaction, so a failure leaves the file as it was.
    if (!m_database.transaction())
        return {QStringLiteral("cannot start a transaction: ") + describe(m_database.lastError())};

    SaveWork work;
    // The candidates start with those that deleteRecord recorded and grow while deletions are
    // written.
    work.productCandidates = m_orphanProducts;
    work.nutrimentCandidates = m_orphanNutriments;
    QString error;
    for (StoreRecord *record : std::as_const(m_inserted)) {
        // After the first error the remaining writes are skipped, though the loops still run to
        // the end.
        if (error.isEmpty())
            error = writeInsert(record, work);
    }
    for (StoreRecord *record : std::as_const(m_updated)) {
        if (error.isEmpty())
            error = writeUpdate(record);
    }
    for (StoreRecord *record : std::as_const(m_deleted)) {
        if (error.isEmpty())
            error = writeDeletion(record, work);
    }
    if (error.isEmpty())
        error = removeOrphans(work);
    if (error.isEmpty() && !m_database.commit())
        error = QStringLiteral("cannot commit: ") + describe(m_database.lastError());
    if (!error.isEmpty()) {
        m_database.rollback();
        return {error}; // nothing was written; every change is still pending
    }

    for (StoreRecord *record : std::as_const(m_inserted)) {
        record->m_state = StoreRecord::State::Saved;
        // A record missing from the sequences gets -1.
        record->m_sequence = work.sequences.value(record, -1);
        record->m_dirty = 0;
    }
    for (StoreRecord *record : std::as_const(m_updated))
        record->m_dirty = 0;
    for (StoreRecord *record : std::as_const(m_deleted))
        forgetRecord(record);
    m_inserted.clear();
    m_updated.clear();
    m_deleted.clear();
    m_deletedKeys.clear();
    m_orphanProducts.clear();
    m_orphanNutriments.clear();
    // Records the orphan pass removed from the file but still registered in memory are forgotten
    // too, so later fetches do not return them.
    for (const QUuid &key : std::as_const(work.removedKeys)) {
        if (StoreRecord *record = m_registered.value(key))
            forgetRecord(record);
    }
    return {};
}

} // namespace ostrel
