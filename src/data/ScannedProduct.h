#pragma once

#include "data/Product.h"
#include "data/StoreRecord.h"

#include <QUuid>

#include <optional>

namespace ostrel {

/// One history entry: a barcode lookup or an ingredient scan, pointing at its product.
///
/// Many entries may point at one product (an offline re-scan adds a second entry for a stored product); the
/// product keeps no back-reference, so linking a new entry never takes the product from an older one.
class ScannedProduct : public StoreRecord
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Records are created by the store context")
    /// The entry's identity in lists: its UUID as text without braces, empty when none was set.
    Q_PROPERTY(QString id READ idText NOTIFY idChanged)
    /// Origin tag of the entry ("SomeUserDefaultsKey" or "IngredientScan-<UUID>"); empty when absent.
    Q_PROPERTY(QString userDefaultsKey READ userDefaultsKeyOrEmpty NOTIFY userDefaultsKeyChanged)
    /// The product of this entry (one product despite the plural name); null when it has none.
    Q_PROPERTY(ostrel::Product *products READ products NOTIFY productsChanged)

public:
    [[nodiscard]] QString entityName() const override;

    [[nodiscard]] const std::optional<QUuid> &id() const { return m_id; }
    void setId(std::optional<QUuid> id);
    [[nodiscard]] const std::optional<QString> &userDefaultsKey() const { return m_userDefaultsKey; }
    void setUserDefaultsKey(std::optional<QString> key);
    [[nodiscard]] Product *products() const { return m_products; }
    /// Links the entry's product. Returns false (and changes nothing) when `product` belongs to another
    /// context or is deleted, since such a link could never be written.
    bool setProducts(Product *product);

    [[nodiscard]] QString idText() const;
    [[nodiscard]] QString userDefaultsKeyOrEmpty() const { return m_userDefaultsKey.value_or(QString()); }

signals:
    void idChanged();
    void userDefaultsKeyChanged();
    void productsChanged();

private:
    friend class StoreContext;
    ScannedProduct(StoreContext *context, const QUuid &key, State state);

    std::optional<QUuid> m_id;
    std::optional<QString> m_userDefaultsKey;
    Product *m_products = nullptr;
};

} // namespace ostrel
