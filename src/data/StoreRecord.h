#pragma once

#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class StoreContext;

/// Base of the three records of the local store (`ScannedProduct`, `Product`, `Nutriments`).
///
/// A record belongs to the one `StoreContext` that created or loaded it; the context is its QObject parent,
/// so the record lives as long as the context and pointers to it stay valid after it is deleted from the
/// store. Every record gets its permanent key when it is created, before it is ever saved, so identifiers
/// taken from an unsaved record stay the same after the save and across restarts.
class StoreRecord : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    /// The record's permanent identifier as a URI text, "ostrel://store/<Entity>/<uuid>"; never changes.
    Q_PROPERTY(QString objectIdentifier READ objectIdentifier CONSTANT)

public:
    /// Where a record stands with respect to the store file.
    enum class State
    {
        Inserted, ///< created in the context, not yet written
        Saved, ///< written; may carry unsaved attribute changes (see isUpdated)
        Deleted, ///< deletion pending until the next save
        Detached, ///< deleted and the deletion saved (or an unsaved record deleted): no longer in the context
    };

    /// The URI text of the record's permanent identifier.
    [[nodiscard]] QString objectIdentifier() const;
    /// The key the identifier is built from; it is also the row key in the store file.
    [[nodiscard]] QUuid key() const { return m_key; }
    /// Entity name as used in the identifier and in the store file ("ScannedProduct", "Product", "Nutriments").
    [[nodiscard]] virtual QString entityName() const = 0;
    /// The owning context; null once the record is detached.
    [[nodiscard]] StoreContext *context() const;
    [[nodiscard]] State state() const { return m_state; }
    /// Created and not yet written.
    [[nodiscard]] bool isInserted() const { return m_state == State::Inserted; }
    /// Deletion pending or done.
    [[nodiscard]] bool isDeleted() const { return m_state == State::Deleted || m_state == State::Detached; }
    /// Saved record with attribute changes not yet written.
    [[nodiscard]] bool isUpdated() const { return m_state == State::Saved && m_dirty != 0; }
    /// A number that changes with every change of a stored attribute, saved or not. No two records and no
    /// two states of one record share it, so a cache can tell by one comparison whether what it derived
    /// from a record still holds, even for another record made later at the same address.
    [[nodiscard]] quint64 revision() const { return m_revision; }
    /// The latest revision of any record: while it stays the same, no record of the process has changed.
    [[nodiscard]] static quint64 latestRevision();

    /// The URI text for an entity and key, in the form `objectIdentifier` returns.
    [[nodiscard]] static QString identifierFor(const QString &entity, const QUuid &key);

protected:
    StoreRecord(StoreContext *context, const QUuid &key, State state);

    /// True when an attribute may be changed: the record is neither deleted nor detached. Changes to a
    /// deleted record are refused because they could never be written.
    [[nodiscard]] bool isWritable() const;
    /// Remembers that a stored column changed, so the next save writes it.
    void markChanged(int column);
    /// True while the context fills the record from a row; no change is recorded then.
    [[nodiscard]] bool isLoading() const { return m_loading; }

private:
    friend class StoreContext;

    StoreContext *m_context;
    QUuid m_key;
    State m_state;
    quint64 m_dirty = 0; // bit per column changed since the last save
    qint64 m_sequence = -1; // row number in the store file, which gives the store's order; -1 until saved
    quint64 m_revision;
    bool m_loading = false;
};

} // namespace ostrel
