#pragma once

#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "info/CompareTileModel.h"

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class ProductWatcher;
class ThemeWatcher;

/// What the compare tab shows and what its taps do: the grid of the history's products, the empty state,
/// the "compare" link to the badge page and the badge page's cards, picking and unpicking a product, and
/// clearing the picks.
///
/// The picks themselves live in the shared view model (selectedProductsForComparison), so they survive
/// leaving the tab; this object only reads and changes them. Every property follows the history, the picks
/// and the theme.
class CompareProductsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The shared view model: history, picks and theme.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)
    /// One tile per history entry with a product, newest first (roles: entry, product, entryId, name,
    /// nameIsPlaceholder, imageUrl, picked).
    Q_PROPERTY(ostrel::CompareTileModel *tiles READ tiles CONSTANT)
    /// True while the history has no entry at all: the empty state shows instead of the grid.
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY historyChanged)
    /// True while exactly two products are picked: the "compare" link to the badge page shows.
    Q_PROPERTY(bool showsCompareLink READ showsCompareLink NOTIFY selectionChanged)
    /// Colour of the tab's texts and of the link: white on the Black theme, black on the others.
    Q_PROPERTY(QColor textColor READ textColor NOTIFY themeChanged)
    /// The badge page's cards, one per picked product in picking order: each { product, name,
    /// nameIsPlaceholder, positive, negative, valuesStated }; nameIsPlaceholder is true for a product without a
    /// name to show (absent, empty or only blanks: ProductTitle). The two badge maps (map key to badge localisation
    /// key, empty for no badge) come from the shared nutrient rules over what the product gives, as on the
    /// detail screen (NutrientBadges::positiveOf and negativeOf): a value it does not give earns no badge.
    /// valuesStated says whether it gives any value the badges read (NutrientAmounts::recorded); without one
    /// the card says so once instead of its two headings.
    Q_PROPERTY(QVariantList badgeCards READ badgeCards NOTIFY badgeCardsChanged)

public:
    explicit CompareProductsController(QObject *parent = nullptr);
    ~CompareProductsController() override;

    [[nodiscard]] ProductViewModel *productViewModel() const;
    void setProductViewModel(ProductViewModel *model);
    [[nodiscard]] CompareTileModel *tiles() const { return m_tiles; }
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] bool showsCompareLink() const;
    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] QVariantList badgeCards() const;

    /// A tap on a tile's picture. A picked product is unpicked (nothing else happens); any other is added to
    /// the picks, the oldest dropping out when two were picked. Whenever that leaves two picked, the
    /// comparison is asked for (comparisonRequested) and true is returned.
    Q_INVOKABLE bool toggleSelection(ostrel::Product *product);
    /// Unpicks every product.
    Q_INVOKABLE void clearSelection();
    /// The empty state's button: asks the host for the scan tab (scanRequested), on every tap.
    Q_INVOKABLE void startScanning();

signals:
    void productViewModelChanged();
    void historyChanged();
    void selectionChanged();
    void themeChanged();
    void badgeCardsChanged();
    /// Two products were just picked: the comparison detail should open.
    void comparisonRequested();
    /// The user asked to scan a product: the host shows its scan tab.
    void scanRequested();

private:
    void followProducts();

    CompareTileModel *m_tiles;
    ThemeWatcher *m_theme;
    QList<QMetaObject::Connection> m_modelConnections;
    QList<ProductWatcher *> m_watchers; // one per picked product
};

} // namespace ostrel
