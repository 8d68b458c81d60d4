#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace ostrel {

class Nutriments;
class Product;

/// Says when anything a section shows of a product may have changed: any stored attribute of the product,
/// the link to its nutrient record, any value of that record (unless only the product is followed), or
/// either of them going away.
///
/// The sections read a handful of attributes each; following every notifying property keeps them right
/// without listing signals that a later attribute would silently miss.
class ProductWatcher : public QObject
{
    Q_OBJECT

public:
    /// What is followed besides the product's own attributes.
    enum class Scope
    {
        ProductAndNutriments,
        /// For a section that shows nothing of the nutrient values.
        ProductOnly,
    };

    explicit ProductWatcher(QObject *parent = nullptr, Scope scope = Scope::ProductAndNutriments);

    [[nodiscard]] Product *product() const;
    /// Watches `product` from now on (null: nothing); emits changed() when it differs from the last one.
    void setProduct(Product *product);

signals:
    /// The watched product, its nutrient record or one of their attributes changed.
    void changed();

private slots:
    void onEdited();

private:
    void connectAllNotifiers(QObject *record, QList<QMetaObject::Connection> &connections);
    void watchNutriments();

    const Scope m_scope;
    QPointer<Product> m_product;
    QList<QMetaObject::Connection> m_productConnections;
    QList<QMetaObject::Connection> m_nutrimentConnections;
};

} // namespace ostrel
