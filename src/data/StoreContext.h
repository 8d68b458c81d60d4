#pragma once

#include "data/Nutriments.h"
#include "data/Product.h"
#include "data/ScannedProduct.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUuid>

namespace ostrel {

/// Records a fetch found, or why it failed.
template <typename Record>
struct FetchResult
{
    QList<Record *> records;
    /// Empty on success; otherwise a readable description of the failure.
    QString error;
    [[nodiscard]] bool ok() const { return error.isEmpty(); }
};

/// Outcome of a save: success, or why it failed (and then every change is still pending).
struct SaveResult
{
    /// Empty on success; otherwise a readable description of the failure.
    QString error;
    [[nodiscard]] bool ok() const { return error.isEmpty(); }
};

/// The main-thread context of the local store: every record is created, fetched, deleted and saved here.
///
/// - Identity: one stored record is one object. Fetching the same row twice gives the same pointer, and an
///   object keeps its unsaved changes when a later fetch reads its row again.
/// - Pending changes are visible: a created record is found by fetches at once, a deleted one is not, and a
///   saved product whose code changed is found by its new code.
/// - `save` writes every pending insertion, change and deletion in one transaction. When it fails nothing is
///   written and every change stays pending, so a later save can still write it.
/// - Order: records come back in the order they were created: saved rows by their row number, then unsaved
///   records in creation order. The history therefore reads oldest first, and stays in the same order
///   across a save and a restart.
/// - Deleting a history entry also deletes its product when no other entry points at it any more (and the
///   product's nutrient record with it); this happens when the deletion is saved. A product that another
///   entry still uses is kept, so an offline re-scan never loses the product of the older entry. Deleting a
///   product or nutrient record directly unlinks the records that pointed at it.
///
/// Only the thread that owns the context may use it.
class StoreContext : public QObject
{
    Q_OBJECT

public:
    /// A context over an open store connection. With a connection that is not open every fetch and save
    /// fails with a readable error, while records can still be created in memory.
    explicit StoreContext(const QSqlDatabase &database, QObject *parent = nullptr);
    ~StoreContext() override;

    /// Creates a record that belongs to this context; fetches find it at once, the next save writes it.
    ScannedProduct *createScannedProduct();
    Product *createProduct();
    Nutriments *createNutriments();

    /// Every history entry, in the store's order (see the class comment).
    [[nodiscard]] FetchResult<ScannedProduct> fetchScannedProducts();
    /// Products whose `code` equals `code` exactly (case and blanks count), in the store's order, at most
    /// `limit` of them (0: no limit).
    [[nodiscard]] FetchResult<Product> fetchProductsByCode(const QString &code, int limit = 0);

    /// Marks a record deleted: fetches stop finding it at once, the next save removes it from the file.
    /// An unsaved record is simply dropped. Does nothing for a record of another context.
    void deleteRecord(StoreRecord *record);

    /// Writes every pending change in one transaction.
    SaveResult save();

    /// True when there are unsaved insertions, changes or deletions.
    [[nodiscard]] bool hasChanges() const;
    /// False when the context has no open store.
    [[nodiscard]] bool hasStore() const;

private:
    friend class StoreRecord;
    friend class Product;

    struct SaveWork;

    void recordChanged(StoreRecord *record);
    void loadImageData(const Product *product) const;
    void unlinkReferencesTo(StoreRecord *record);
    void registerRecord(StoreRecord *record);
    void forgetRecord(StoreRecord *record);
    template <typename Record>
    [[nodiscard]] Record *registered(const QUuid &key) const;

    [[nodiscard]] QUuid liveKeyAt(const QSqlQuery &query, int column) const;
    QString loadScannedProducts();
    Product *productFromRow(const QSqlQuery &query, int offset, int nutrimentOffset);
    Nutriments *nutrimentsFromRow(const QSqlQuery &query, int offset);

    QString writeInsert(StoreRecord *record, SaveWork &work);
    QString writeUpdate(StoreRecord *record);
    QString writeImage(Product *product);
    QString writeDeletion(StoreRecord *record, SaveWork &work);
    QString removeOrphans(SaveWork &work);

    QSqlDatabase m_database;
    QHash<QUuid, StoreRecord *> m_registered; // identity map: every live record by key
    QList<StoreRecord *> m_inserted; // creation order
    QSet<StoreRecord *> m_updated;
    QList<StoreRecord *> m_deleted;
    QSet<QUuid> m_deletedKeys; // keys of m_deleted, hidden from fetches
    QSet<QUuid> m_orphanProducts; // products of deleted entries: removed at save when unused
    QSet<QUuid> m_orphanNutriments; // nutrient records of deleted products: likewise
};

} // namespace ostrel
