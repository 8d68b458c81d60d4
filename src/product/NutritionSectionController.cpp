/*
 * Base for the nutrition section's two modes. It owns a ProductWatcher and a ThemeWatcher, both
 * parented to it, and turns their notifications into the section's own signals. The product and
 * view model are held only inside the watchers. Each getter recomputes from the current product on
 * every call, through NutrientAmounts and NutrientBadges.
 */
#include "product/NutritionSectionController.h"

#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "product/NutrientBadges.h"
#include "product/ProductWatcher.h"
#include "product/ThemeWatcher.h"

namespace ostrel {

NutritionSectionController::NutritionSectionController(QObject *parent)
    : QObject(parent)
    , m_watcher(new ProductWatcher(this))
    , m_theme(new ThemeWatcher(this))
{
    // One watcher notification emits both signals, so every product-based and nutrient-based
    // property of both modes is read again.
    connect(m_watcher, &ProductWatcher::changed, this, [this] {
        emit productChanged();
        emit nutrimentsChanged();
    });
    connect(
        m_theme, &ThemeWatcher::productViewModelChanged, this, &NutritionSectionController::productViewModelChanged);
    connect(m_theme, &ThemeWatcher::themeChanged, this, &NutritionSectionController::themeChanged);
}

NutritionSectionController::~NutritionSectionController() = default;

Product *NutritionSectionController::product() const
{
    return m_watcher->product();
}

void NutritionSectionController::setProduct(Product *product)
{
    m_watcher->setProduct(product);
}

ProductViewModel *NutritionSectionController::productViewModel() const
{
    return m_theme->productViewModel();
}

void NutritionSectionController::setProductViewModel(ProductViewModel *model)
{
    m_theme->setProductViewModel(model);
}

bool NutritionSectionController::showsCard() const
{
    // The card's visibility depends only on whether a product is set, not on whether it has
    // nutrient values.
    return m_watcher->product() != nullptr;
}

bool NutritionSectionController::valuesStated() const
{
    return NutrientAmounts::recorded(m_watcher->product()).has_value();
}

QVariantMap NutritionSectionController::positiveNutriments() const
{
    return NutrientBadges::toVariantMap(NutrientBadges::positiveOf(m_watcher->product()));
}

QVariantMap NutritionSectionController::negativeNutriments() const
{
    return NutrientBadges::toVariantMap(NutrientBadges::negativeOf(m_watcher->product()));
}

} // namespace ostrel
