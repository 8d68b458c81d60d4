/*
 * Holds one history entry's fields and changes them only through setters. Each setter refuses a
 * record that is not writable, skips an unchanged value, and otherwise marks its column changed
 * and emits the property's signal.
 */
#include "data/ScannedProduct.h"

#include "data/StoreContext.h"

namespace ostrel {

namespace {
// The enumerators are change bits 0, 1 and 2, the same bits the store context's row builder uses
// for id, userDefaultsKey and products.
enum Column
{
    IdColumn,
    UserDefaultsKeyColumn,
    ProductsColumn,
};
} // namespace

ScannedProduct::ScannedProduct(StoreContext *context, const QUuid &key, State state)
    : StoreRecord(context, key, state)
{ }

QString ScannedProduct::entityName() const
{
    return QStringLiteral("ScannedProduct");
}

void ScannedProduct::setId(std::optional<QUuid> id)
{
    if (!isWritable() || m_id == id)
        return;
    m_id = id;
    markChanged(IdColumn);
    emit idChanged();
}

void ScannedProduct::setUserDefaultsKey(std::optional<QString> key)
{
    if (key && key->isNull())
        key = QStringLiteral(""); // present but empty stays present
    if (!isWritable() || m_userDefaultsKey == key)
        return;
    m_userDefaultsKey = std::move(key);
    markChanged(UserDefaultsKeyColumn);
    emit userDefaultsKeyChanged();
}

bool ScannedProduct::setProducts(Product *product)
{
    if (!isWritable())
        return false;
    // Null is accepted and clears the link; the same pointer again returns true without marking a
    // change.
    if (product && (product->context() != context() || product->isDeleted()))
        return false;
    if (m_products == product)
        return true;
    m_products = product;
    markChanged(ProductsColumn);
    emit productsChanged();
    return true;
}

QString ScannedProduct::idText() const
{
    return m_id ? m_id->toString(QUuid::WithoutBraces) : QString();
}

} // namespace ostrel
