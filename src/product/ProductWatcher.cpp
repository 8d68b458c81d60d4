/*
 * Turns edits of a product, and unless scoped out, of its nutrient record, into one changed()
 * signal. Each notifying property is relayed to onEdited, which rewires the record before
 * emitting, since an edit may have swapped it. Product and record links sit in separate lists so
 * the record's can be redone alone.
 */
#include "product/ProductWatcher.h"

#include "data/Nutriments.h"
#include "data/Product.h"

#include <QMetaMethod>
#include <QMetaProperty>

namespace ostrel {

namespace {

void disconnectAll(QList<QMetaObject::Connection> &connections)
{
    for (const QMetaObject::Connection &connection : std::as_const(connections))
        QObject::disconnect(connection);
    connections.clear();
}

} // namespace

ProductWatcher::ProductWatcher(QObject *parent, Scope scope)
    : QObject(parent)
    , m_scope(scope)
{ }

Product *ProductWatcher::product() const
{
    return m_product;
}

void ProductWatcher::setProduct(Product *product)
{
    if (m_product == product)
        return;
    disconnectAll(m_productConnections);
    m_product = product;
    if (product)
        connectAllNotifiers(product, m_productConnections);
    watchNutriments();
    emit changed();
}

void ProductWatcher::onEdited()
{
    // The nutrient record may have been linked, replaced or removed.
    watchNutriments();
    emit changed();
}

void ProductWatcher::connectAllNotifiers(QObject *record, QList<QMetaObject::Connection> &connections)
{
    const QMetaObject *meta = record->metaObject();
    // Looked up by signature because notifySignal() yields a QMetaMethod, so connect needs the
    // slot as one too.
    const QMetaMethod relay = metaObject()->method(metaObject()->indexOfSlot("onEdited()"));
    // Starting at propertyOffset skips properties inherited from QObject.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.hasNotifySignal())
            connections.append(connect(record, property.notifySignal(), this, relay));
    }
    // A destroyed record counts as an edit; the product's QPointer then reads null.
    connections.append(connect(record, &QObject::destroyed, this, &ProductWatcher::onEdited));
}

void ProductWatcher::watchNutriments()
{
    disconnectAll(m_nutrimentConnections);
    if (m_scope == Scope::ProductOnly)
        return;
    if (Nutriments *nutriments = m_product ? m_product->nutriments() : nullptr)
        connectAllNotifiers(nutriments, m_nutrimentConnections);
}

} // namespace ostrel
