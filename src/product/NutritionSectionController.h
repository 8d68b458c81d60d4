#pragma once

#include "data/Product.h"
#include "data/ProductViewModel.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class ProductWatcher;
class ThemeWatcher;

/// What the two modes of the nutrition section (the card of tiles and the chart) share: the product and the
/// shared view model they are given, that they show only for a product, and the badge summary under them.
///
/// Both follow every attribute of the product and of its nutrient record, and the theme.
class NutritionSectionController : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

    /// The product shown; null shows nothing at all.
    Q_PROPERTY(ostrel::Product *product READ product WRITE setProduct NOTIFY productChanged)
    /// The shared view model; its theme decides the section's colours.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)

    /// Whether the section shows: there is a product.
    Q_PROPERTY(bool showsCard READ showsCard NOTIFY productChanged)
    /// Whether the product gives at least one of the values the summary reads (NutrientAmounts::recorded).
    Q_PROPERTY(bool valuesStated READ valuesStated NOTIFY nutrimentsChanged)
    /// The positive badge map for the summary (see NutrientBadges::positiveOf): no badge for a value not given.
    Q_PROPERTY(QVariantMap positiveNutriments READ positiveNutriments NOTIFY nutrimentsChanged)
    /// The negative badge map for the summary: no badge for a value not given.
    Q_PROPERTY(QVariantMap negativeNutriments READ negativeNutriments NOTIFY nutrimentsChanged)

public:
    ~NutritionSectionController() override;

    [[nodiscard]] Product *product() const;
    void setProduct(Product *product);
    [[nodiscard]] ProductViewModel *productViewModel() const;
    void setProductViewModel(ProductViewModel *model);

    [[nodiscard]] bool showsCard() const;
    [[nodiscard]] bool valuesStated() const;
    [[nodiscard]] QVariantMap positiveNutriments() const;
    [[nodiscard]] QVariantMap negativeNutriments() const;

signals:
    void productChanged();
    void productViewModelChanged();
    /// The product, its nutrient record or one of their values changed.
    void nutrimentsChanged();
    /// The theme may have changed.
    void themeChanged();

protected:
    explicit NutritionSectionController(QObject *parent = nullptr);

    [[nodiscard]] const ThemeWatcher &theme() const { return *m_theme; }

private:
    ProductWatcher *m_watcher;
    ThemeWatcher *m_theme;
};

} // namespace ostrel
