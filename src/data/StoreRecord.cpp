/*
 * Gives every record a revision from one process-wide atomic counter and builds its URI identifier
 * from its entity name and key. A recorded change always takes a new revision, but it sets a dirty
 * bit and tells the context only for a saved record that is not loading.
 */
#include "data/StoreRecord.h"

#include "data/StoreContext.h"

#include <atomic>

namespace ostrel {

namespace {

// One sequence for every record of the process: a revision never repeats, whichever record it marks.
std::atomic<quint64> lastRevision {0};

quint64 nextRevision()
{
    return ++lastRevision;
}

} // namespace

quint64 StoreRecord::latestRevision()
{
    return lastRevision;
}

StoreRecord::StoreRecord(StoreContext *context, const QUuid &key, State state)
    : QObject(context)
    , m_context(context)
    , m_key(key)
    , m_state(state)
    , m_revision(nextRevision())
{ }

QString StoreRecord::identifierFor(const QString &entity, const QUuid &key)
{
    return QStringLiteral("ostrel://store/") + entity + QLatin1Char('/') + key.toString(QUuid::WithoutBraces);
}

QString StoreRecord::objectIdentifier() const
{
    return identifierFor(entityName(), m_key);
}

StoreContext *StoreRecord::context() const
{
    return m_state == State::Detached ? nullptr : m_context;
}

bool StoreRecord::isWritable() const
{
    return m_loading || m_state == State::Inserted || m_state == State::Saved;
}

void StoreRecord::markChanged(int column)
{
    m_revision = nextRevision();
    if (m_loading || m_state != State::Saved)
        return;
    // Each column is one bit of the 64-bit mask, so columns run from 0 to 63; column 3, for
    // example, sets 0x8.
    m_dirty |= quint64(1) << column;
    m_context->recordChanged(this);
}

} // namespace ostrel
