/*
 * Backs the compare tab by reading and changing the picks held in the shared view model; it keeps
 * no pick list of its own. The view model lives only inside the theme watcher, and setting it
 * rewires that watcher, the tile model and two signal connections, then emits every notify signal
 * so bindings re-read. Each pick is followed through its own product watcher, so edits to a picked
 * product refresh the badge cards. A tap adds through the view model's addToComparison and reports
 * when exactly two picks remain.
 */
#include "info/CompareProductsController.h"

#include "data/ProductTitle.h"
#include "info/ComparisonRules.h"
#include "product/NutrientBadges.h"
#include "product/ProductWatcher.h"
#include "product/ThemeWatcher.h"

#include <QVariantMap>

namespace ostrel {

CompareProductsController::CompareProductsController(QObject *parent)
    : QObject(parent)
    , m_tiles(new CompareTileModel(this))
    , m_theme(new ThemeWatcher(this))
{
    // The theme watcher's change is relayed as this object's own signal so the textColor binding
    // re-reads.
    connect(m_theme, &ThemeWatcher::themeChanged, this, &CompareProductsController::themeChanged);
}

CompareProductsController::~CompareProductsController() = default;

ProductViewModel *CompareProductsController::productViewModel() const
{
    return m_theme->productViewModel();
}

void CompareProductsController::setProductViewModel(ProductViewModel *model)
{
    if (model == productViewModel())
        return;
    // Connections to the previous model are dropped first, so a replaced model can no longer fire
    // history or selection signals here.
    for (const QMetaObject::Connection &connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    m_theme->setProductViewModel(model);
    m_tiles->setProductViewModel(model);
    if (model) {
        m_modelConnections = {
            connect(model, &ProductViewModel::scannedProductsChanged, this, &CompareProductsController::historyChanged),
            connect(model, &ProductViewModel::selectedProductsForComparisonChanged, this,
                [this] {
                    followProducts();
                    emit selectionChanged();
                    emit badgeCardsChanged();
                }),
        };
    }
    // Runs even when model is null: followProducts then deletes the old watchers and creates none.
    followProducts();
    emit productViewModelChanged();
    emit historyChanged();
    emit selectionChanged();
    emit badgeCardsChanged();
}

void CompareProductsController::followProducts()
{
    // The badge cards show the picked products' names, additives and nutrient values, which may still change.
    qDeleteAll(m_watchers);
    // qDeleteAll frees the watchers but leaves their dangling pointers in the list, so the list
    // must be cleared before new watchers are appended.
    m_watchers.clear();
    const ProductViewModel *model = productViewModel();
    if (!model)
        return;
    for (Product *product : model->selectedProductsForComparison()) {
        auto *watcher = new ProductWatcher(this);
        watcher->setProduct(product);
        connect(watcher, &ProductWatcher::changed, this, &CompareProductsController::badgeCardsChanged);
        m_watchers.append(watcher);
    }
}

bool CompareProductsController::isEmpty() const
{
    const ProductViewModel *model = productViewModel();
    return !model || model->scannedProducts().isEmpty();
}

bool CompareProductsController::showsCompareLink() const
{
    const ProductViewModel *model = productViewModel();
    // Exactly two, not at least two, because the badge page compares one pair.
    return model && model->selectedProductsForComparison().size() == 2;
}

QColor CompareProductsController::textColor() const
{
    return ostrel::textColor(m_theme->selectedColor());
}

QVariantList CompareProductsController::badgeCards() const
{
    QVariantList cards;
    const ProductViewModel *model = productViewModel();
    if (!model)
        return cards;
    for (Product *product : model->selectedProductsForComparison()) {
        // A name that ProductTitle rejects yields an empty string with nameIsPlaceholder true, so
        // the page shows its own placeholder.
        const std::optional<QString> name = ProductTitle::name(product);
        cards.append(QVariantMap {
            {QStringLiteral("product"), QVariant::fromValue(product)},
            {QStringLiteral("name"), name.value_or(QString())},
            {QStringLiteral("nameIsPlaceholder"), !name.has_value()},
            {QStringLiteral("positive"), NutrientBadges::toVariantMap(NutrientBadges::positiveOf(product))},
            {QStringLiteral("negative"), NutrientBadges::toVariantMap(NutrientBadges::negativeOf(product))},
            {QStringLiteral("valuesStated"), NutrientAmounts::recorded(product).has_value()},
        });
    }
    return cards;
}

bool CompareProductsController::toggleSelection(Product *product)
{
    ProductViewModel *model = productViewModel();
    if (!model || !product)
        return false;
    QList<Product *> picked = model->selectedProductsForComparison();
    // Unpicking returns false without emitting comparisonRequested, even when one pick remains.
    if (const qsizetype at = picked.indexOf(product); at >= 0) {
        picked.removeAt(at);
        model->setSelectedProductsForComparison(picked);
        return false;
    }
    model->addToComparison(product);
    // The count is read again after addToComparison rather than predicted, so whatever that call
    // does with a third pick, the request fires only when exactly two remain; tapping a first
    // product leaves one pick and returns false.
    if (model->selectedProductsForComparison().size() != 2)
        return false;
    emit comparisonRequested();
    return true;
}

void CompareProductsController::clearSelection()
{
    // Without a view model nothing happens; otherwise the empty list goes through the view model,
    // whose selection signal this object and the tile model listen to.
    if (ProductViewModel *model = productViewModel())
        model->setSelectedProductsForComparison({});
}

void CompareProductsController::startScanning()
{
    // The tab order is the tab view's: this screen only asks.
    emit scanRequested();
}

} // namespace ostrel
