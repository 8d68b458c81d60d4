#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class Product;
class ProductViewModel;
class ScannedProduct;

/// The compare grid's tiles: one per history entry that has a product, newest entry first, each with
/// whether its product is picked for the comparison.
///
/// Two entries of one stored product are two tiles that share their picked state: a product is picked when
/// the selection holds that very record. The rows follow the history (rebuilt when it reloads), the
/// selection (only the picked role changes) and the name and picture address of each product.
class CompareTileModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The compare grid's tiles are made by the compare tab's controller.")

public:
    enum Role
    {
        EntryRole = Qt::UserRole + 1, ///< the history entry (ScannedProduct)
        ProductRole, ///< its stored product (Product)
        EntryIdRole, ///< the entry's identifier text, the tile's identity
        NameRole, ///< the product's name, empty when it has none
        NameIsPlaceholderRole, ///< true for no name to show (ProductTitle): the tile shows "unknown_product"
        ImageUrlRole, ///< the picture's web address; empty when there is none that may be fetched
        PickedRole, ///< whether the product is in the comparison
    };

    explicit CompareTileModel(QObject *parent = nullptr);
    ~CompareTileModel() override;

    [[nodiscard]] ProductViewModel *productViewModel() const;
    /// Shows the history of `model` from now on (null: no tiles).
    void setProductViewModel(ProductViewModel *model);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /// The product of a row; null outside the list.
    [[nodiscard]] Product *productAt(int row) const;

private:
    void rebuild();
    void refreshPicked();
    void productEdited(const Product *product);
    void disconnectProducts();

    QPointer<ProductViewModel> m_productViewModel;
    QList<QPointer<ScannedProduct>> m_entries;
    QList<QPointer<Product>> m_products;
    QList<QMetaObject::Connection> m_modelConnections;
    QList<QMetaObject::Connection> m_productConnections;
};

} // namespace ostrel
