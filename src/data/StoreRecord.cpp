#include "data/StoreRecord.h"

#include "data/StoreContext.h"

namespace ostrel {

StoreRecord::StoreRecord(StoreContext *context, const QUuid &key, State state)
    : QObject(context)
    , m_context(context)
    , m_key(key)
    , m_state(state)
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
    if (m_loading || m_state != State::Saved)
        return;
    m_dirty |= quint64(1) << column;
    m_context->recordChanged(this);
}

} // namespace ostrel
