#pragma once

#include "data/Product.h"
#include "data/ProductViewModel.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class ProductWatcher;
class ThemeWatcher;

/// What the comparison detail shows of the two picked products: a column per product with its name and
/// five nutrient rows (value text and a green, red or no colour), and a card naming the healthier product
/// with its good points. Everything is derived afresh whenever the picks, the theme, or a picked product or
/// its nutrient values change; the verdicts come from the view model's verdict cache.
class ProductComparisonDetailController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The shared view model: the picks and the theme.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)
    /// Colour of every text of the screen: white on the Black theme, black on the others.
    Q_PROPERTY(QColor textColor READ textColor NOTIFY themeChanged)
    /// Whether the first picked product's column shows.
    Q_PROPERTY(bool hasFirst READ hasFirst NOTIFY comparisonChanged)
    /// Whether the second picked product's column shows.
    Q_PROPERTY(bool hasSecond READ hasSecond NOTIFY comparisonChanged)
    /// The first product's column: { name, nameIsPlaceholder, rows }, nameIsPlaceholder true for a product
    /// without a name to show (absent, empty or only blanks: ProductTitle), rows in order sugar, fat, calories,
    /// alcohol, protein, each { key, labelKey, valueText, mark ("good", "bad" or ""), color (with its
    /// opacity; transparent for no mark) }. Empty without a first product.
    Q_PROPERTY(QVariantMap firstColumn READ firstColumn NOTIFY comparisonChanged)
    /// The second product's column, in the same form.
    Q_PROPERTY(QVariantMap secondColumn READ secondColumn NOTIFY comparisonChanged)
    /// Whether the healthier-product card shows: two products are picked and each gives some value.
    Q_PROPERTY(bool hasPick READ hasPick NOTIFY comparisonChanged)
    /// 0 when the first product is the healthier one, 1 for the second, -1 without a card.
    Q_PROPERTY(int pickIndex READ pickIndex NOTIFY comparisonChanged)
    /// The healthier product's name; empty when it has none (pickNameIsPlaceholder).
    Q_PROPERTY(QString pickName READ pickName NOTIFY comparisonChanged)
    /// True when the healthier product has no name to show (ProductTitle): the card shows "unknown_product".
    Q_PROPERTY(bool pickNameIsPlaceholder READ pickNameIsPlaceholder NOTIFY comparisonChanged)
    /// Localisation keys of the healthier product's good points, in row order.
    Q_PROPERTY(QStringList goodPointKeys READ goodPointKeys NOTIFY comparisonChanged)

public:
    explicit ProductComparisonDetailController(QObject *parent = nullptr);
    ~ProductComparisonDetailController() override;

    [[nodiscard]] ProductViewModel *productViewModel() const;
    void setProductViewModel(ProductViewModel *model);

    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] bool hasFirst() const { return !m_first.isEmpty(); }
    [[nodiscard]] bool hasSecond() const { return !m_second.isEmpty(); }
    [[nodiscard]] QVariantMap firstColumn() const { return m_first; }
    [[nodiscard]] QVariantMap secondColumn() const { return m_second; }
    [[nodiscard]] bool hasPick() const { return m_pickIndex >= 0; }
    [[nodiscard]] int pickIndex() const { return m_pickIndex; }
    [[nodiscard]] QString pickName() const { return m_pickName; }
    [[nodiscard]] bool pickNameIsPlaceholder() const { return m_pickNameIsPlaceholder; }
    [[nodiscard]] QStringList goodPointKeys() const { return m_goodPointKeys; }

    /// Opacity of a marked row's colour: 0.5 on the dark theme (Black), 0.15 on the others.
    [[nodiscard]] qreal rowOpacity() const;

signals:
    void productViewModelChanged();
    void themeChanged();
    void comparisonChanged();

private:
    void refresh();
    void followPicks();
    [[nodiscard]] QVariantMap column(Product *product) const;

    ThemeWatcher *m_theme;
    ProductWatcher *m_firstWatcher;
    ProductWatcher *m_secondWatcher;
    QMetaObject::Connection m_selectionConnection;
    QVariantMap m_first;
    QVariantMap m_second;
    int m_pickIndex = -1;
    QString m_pickName;
    bool m_pickNameIsPlaceholder = false;
    QStringList m_goodPointKeys;
};

} // namespace ostrel
