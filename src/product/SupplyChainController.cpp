/*
 * Turns three stored place texts into the card's timeline steps, and passes the theme's text
 * colour through. Each setter stores its text and emits stepsChanged() only on a real change.
 * stepsForQml() rebuilds the list from the static steps() on every read, so QML always sees the
 * current texts. The ThemeWatcher owns the view-model connection and its signals are forwarded, so
 * a new view model or theme refreshes textColor.
 */
#include "product/SupplyChainController.h"

#include "data/ProductViewModel.h"
#include "platform/Theme.h"
#include "product/ThemeWatcher.h"

namespace ostrel {

SupplyChainController::SupplyChainController(QObject *parent)
    : QObject(parent)
    , m_theme(new ThemeWatcher(this))
{
    // Forwarding the watcher's signal means setProductViewModel() needs no equality check of its
    // own, since the watcher emits only when the model differs.
    connect(m_theme, &ThemeWatcher::productViewModelChanged, this, &SupplyChainController::productViewModelChanged);
    connect(m_theme, &ThemeWatcher::themeChanged, this, &SupplyChainController::textColorChanged);
}

ProductViewModel *SupplyChainController::productViewModel() const
{
    return m_theme->productViewModel();
}

void SupplyChainController::setProductViewModel(ProductViewModel *model)
{
    m_theme->setProductViewModel(model);
}

void SupplyChainController::setManufacturingPlaces(const QString &text)
{
    if (m_manufacturingPlaces == text)
        return;
    m_manufacturingPlaces = text;
    emit stepsChanged();
}

void SupplyChainController::setPurchasePlaces(const QString &text)
{
    if (m_purchasePlaces == text)
        return;
    m_purchasePlaces = text;
    emit stepsChanged();
}

void SupplyChainController::setStores(const QString &text)
{
    if (m_stores == text)
        return;
    m_stores = text;
    emit stepsChanged();
}

QVariantList SupplyChainController::stepsForQml() const
{
    QVariantList result;
    // For example, manufacturing "", purchase "Lyon" and stores "" give a single map: key
    // "purchase", titleKey "purchase_places", nodeLabelKey "purchase", value "Lyon", colour green.
    for (const Step &step : steps(m_manufacturingPlaces, m_purchasePlaces, m_stores)) {
        result.append(QVariantMap {{QStringLiteral("key"), step.key}, {QStringLiteral("titleKey"), step.titleKey},
            {QStringLiteral("nodeLabelKey"), step.nodeLabelKey}, {QStringLiteral("value"), step.value},
            {QStringLiteral("color"), step.color}});
    }
    return result;
}

QColor SupplyChainController::textColor() const
{
    return ostrel::textColor(m_theme->selectedColor());
}

QList<SupplyChainController::Step> SupplyChainController::steps(
    const QString &manufacturingPlaces, const QString &purchasePlaces, const QString &stores)
{
    QList<Step> result;
    // Only an empty text is skipped: a text of blanks still makes a step, and its value is kept
    // verbatim.
    if (!manufacturingPlaces.isEmpty())
        result.append({QStringLiteral("manufacturing"), QStringLiteral("manufacturing_places"),
            QStringLiteral("manufacturing"), manufacturingPlaces, Theme::red()});
    if (!purchasePlaces.isEmpty())
        result.append({QStringLiteral("purchase"), QStringLiteral("purchase_places"), QStringLiteral("purchase"),
            purchasePlaces, Theme::green()});
    if (!stores.isEmpty())
        result.append(
            {QStringLiteral("stores"), QStringLiteral("stores"), QStringLiteral("stores"), stores, Theme::blue()});
    return result;
}

} // namespace ostrel
