/*
 * Flattens the view model's scan history into grid rows, newest first, and holds each row's entry
 * and product as guarded pointers. A history change resets the whole model through rebuild. A
 * selection change only re-announces the picked role of every row. A product's name or picture
 * change re-announces the name and image roles of each row showing that product. Per-product
 * connections are made once per distinct product and are dropped on every rebuild and in the
 * destructor, together with the two view model connections.
 */
#include "info/CompareTileModel.h"

#include "data/OpenFoodFactsClient.h"
#include "data/Product.h"
#include "data/ProductTitle.h"
#include "data/ProductViewModel.h"
#include "data/ScannedProduct.h"
#include "info/ComparisonRules.h"

#include <QSet>

namespace ostrel {

CompareTileModel::CompareTileModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

CompareTileModel::~CompareTileModel()
{
    disconnectProducts();
    for (const QMetaObject::Connection &connection : std::as_const(m_modelConnections))
        disconnect(connection);
}

ProductViewModel *CompareTileModel::productViewModel() const
{
    return m_productViewModel;
}

void CompareTileModel::setProductViewModel(ProductViewModel *model)
{
    if (model == m_productViewModel)
        return;
    for (const QMetaObject::Connection &connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    m_productViewModel = model;
    if (model) {
        m_modelConnections = {
            connect(model, &ProductViewModel::scannedProductsChanged, this, &CompareTileModel::rebuild),
            connect(
                model, &ProductViewModel::selectedProductsForComparisonChanged, this, &CompareTileModel::refreshPicked),
        };
    }
    // Rebuild also runs for a null model, which empties the rows.
    rebuild();
}

void CompareTileModel::disconnectProducts()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_productConnections))
        disconnect(connection);
    m_productConnections.clear();
}

void CompareTileModel::rebuild()
{
    beginResetModel();
    // Old product connections are dropped inside the reset, so a product that has left the history
    // no longer emits into stale rows.
    disconnectProducts();
    m_entries.clear();
    m_products.clear();
    if (m_productViewModel) {
        const QList<ScannedProduct *> history = m_productViewModel->scannedProducts();
        QSet<const Product *> followed;
        // Iterating backwards puts the history's last entry at row 0.
        for (auto it = history.crbegin(); it != history.crend(); ++it) {
            ScannedProduct *entry = *it;
            Product *product = entry ? entry->products() : nullptr;
            if (!product)
                continue; // an entry without a product gets no tile and leaves no gap
            m_entries.append(entry);
            m_products.append(product);
            // Example: two entries that hold the same product give two rows but only one pair of
            // connections; productEdited later finds both rows by comparing pointers.
            if (followed.contains(product))
                continue;
            followed.insert(product);
            // The lambda captures the raw product so that productEdited can match rows by address.
            const auto edited = [this, product] { productEdited(product); };
            m_productConnections.append(connect(product, &Product::product_nameChanged, this, edited));
            m_productConnections.append(connect(product, &Product::image_urlChanged, this, edited));
        }
    }
    endResetModel();
}

void CompareTileModel::refreshPicked()
{
    // With no rows, index(-1) would be invalid, so nothing is sent; otherwise one range over all
    // rows carries only PickedRole, because a pick never adds or removes a tile.
    if (!m_products.isEmpty())
        emit dataChanged(index(0), index(static_cast<int>(m_products.size()) - 1), {PickedRole});
}

void CompareTileModel::productEdited(const Product *product)
{
    for (int row = 0; row < m_products.size(); ++row) {
        if (m_products.at(row) == product)
            emit dataChanged(index(row), index(row), {NameRole, NameIsPlaceholderRole, ImageUrlRole});
    }
}

int CompareTileModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_products.size());
}

Product *CompareTileModel::productAt(int row) const
{
    // QPointer yields null if the product was destroyed since the last rebuild.
    return row >= 0 && row < m_products.size() ? m_products.at(row).data() : nullptr;
}

QVariant CompareTileModel::data(const QModelIndex &index, int role) const
{
    // checkIndex rejects rows outside the current list, so the at() calls below stay in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    Product *product = m_products.at(index.row());
    ScannedProduct *entry = m_entries.at(index.row());
    switch (role) {
    case EntryRole:
        return QVariant::fromValue(entry);
    case ProductRole:
        return QVariant::fromValue(product);
    case EntryIdRole:
        return entry ? entry->idText() : QString();
    case NameRole:
        return ProductTitle::name(product).value_or(QString());
    case NameIsPlaceholderRole:
        return !ProductTitle::name(product).has_value();
    case ImageUrlRole:
        // Only web addresses are fetched, never a file or another scheme.
        return product ? OpenFoodFactsClient::imageUrl(product->image_url()).value_or(QUrl()) : QUrl();
    case PickedRole:
        // Picked compares the product pointer, so every tile of one product shows the same state.
        return product && m_productViewModel && m_productViewModel->selectedProductsForComparison().contains(product);
    default:
        return {};
    }
}

QHash<int, QByteArray> CompareTileModel::roleNames() const
{
    return {
        {EntryRole, "entry"},
        {ProductRole, "product"},
        {EntryIdRole, "entryId"},
        {NameRole, "name"},
        {NameIsPlaceholderRole, "nameIsPlaceholder"},
        {ImageUrlRole, "imageUrl"},
        {PickedRole, "picked"},
    };
}

} // namespace ostrel
