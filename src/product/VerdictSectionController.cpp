/*
 * Holds the inputs shared by the verdict cards and decides when the subclass's refresh runs.
 * Handing over a new product, a new settings store or, for history-following cards, a new view
 * model computes at once through refreshNow. Product changes, single setting values, history
 * changes and language changes go through scheduleRefresh, which coalesces them into one posted
 * refresh. refreshNow does nothing while QML is still building the object, and componentComplete
 * then computes once for all the declared properties.
 */
#include "product/VerdictSectionController.h"

#include "data/AvoidanceSettings.h"
#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "platform/MainQueue.h"
#include "platform/SettingsStore.h"
#include "product/ProductWatcher.h"
#include "product/SettingsWatcher.h"
#include "product/ThemeWatcher.h"
#include "product/VerdictPresentation.h"

#include <QCoreApplication>
#include <QEvent>

namespace ostrel {

VerdictSectionController::VerdictSectionController(bool followsHistory, QObject *parent)
    : QObject(parent)
    , m_followsHistory(followsHistory)
    , m_watcher(new ProductWatcher(this))
    , m_theme(new ThemeWatcher(this))
    , m_settingsWatcher(new SettingsWatcher(avoidanceSettingsKeys(), this))
{
    connect(m_watcher, &ProductWatcher::changed, this, &VerdictSectionController::scheduleRefresh);
    connect(m_theme, &ThemeWatcher::productViewModelChanged, this, &VerdictSectionController::productViewModelChanged);
    connect(m_theme, &ThemeWatcher::themeChanged, this, &VerdictSectionController::backgroundOpacityChanged);
    // The whole store changed: the property is announced and the content computed at once rather
    // than a turn later.
    connect(m_settingsWatcher, &SettingsWatcher::settingsChanged, this, [this] {
        emit settingsChanged();
        refreshNow();
    });
    connect(m_settingsWatcher, &SettingsWatcher::valueChanged, this, &VerdictSectionController::scheduleRefresh);
    // Watches the application object for LanguageChange, which eventFilter turns into a scheduled
    // refresh.
    QCoreApplication::instance()->installEventFilter(this);
}

VerdictSectionController::~VerdictSectionController() = default;

Product *VerdictSectionController::product() const
{
    return m_watcher->product();
}

void VerdictSectionController::setProduct(Product *product)
{
    // Handing over the same product again does nothing, so rebinding to an unchanged object costs
    // no computation.
    if (m_watcher->product() == product)
        return;
    m_watcher->setProduct(product);
    emit productChanged();
    refreshNow();
}

ProductViewModel *VerdictSectionController::productViewModel() const
{
    return m_theme->productViewModel();
}

void VerdictSectionController::setProductViewModel(ProductViewModel *model)
{
    if (m_theme->productViewModel() == model)
        return;
    // Drops the old model's history connection first, so history changes of a replaced model no
    // longer refresh this card.
    disconnect(m_historyConnection);
    if (model && m_followsHistory)
        m_historyConnection = connect(
            model, &ProductViewModel::scannedProductsChanged, this, &VerdictSectionController::scheduleRefresh);
    m_theme->setProductViewModel(model);
    if (m_followsHistory)
        refreshNow();
}

SettingsStore *VerdictSectionController::settings() const
{
    return m_settingsWatcher->settings();
}

void VerdictSectionController::setSettings(SettingsStore *settings)
{
    m_settingsWatcher->setSettings(settings);
}

double VerdictSectionController::backgroundOpacity() const
{
    // Without a view model the theme is the one a fresh installation starts with: Black.
    return sectionBackgroundOpacity(m_theme->isSelected(GradientColor::White));
}

AvoidanceProfile VerdictSectionController::avoidanceProfile() const
{
    const SettingsStore *settings = this->settings();
    return settings ? avoidanceProfileFromSettings(*settings) : AvoidanceProfile {};
}

bool VerdictSectionController::eventFilter(QObject *watched, QEvent *event)
{
    // Only the application's own LanguageChange counts; every event still passes on to the base
    // filter unchanged.
    if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance())
        scheduleRefresh();
    return QObject::eventFilter(watched, event);
}

void VerdictSectionController::classBegin()
{
    // QML calls this before assigning the declaration's properties; the default of true lets
    // objects made in C++ compute on their first input.
    m_complete = false;
}

void VerdictSectionController::componentComplete()
{
    m_complete = true;
    refreshNow();
}

void VerdictSectionController::refreshNow()
{
    if (!m_complete)
        return;
    // Cleared before refresh, so a refresh posted earlier and still queued finds nothing pending
    // and skips.
    m_refreshPending = false;
    refresh();
}

void VerdictSectionController::scheduleRefresh()
{
    // A lookup rewrites many attributes at once and a language switch installs several tables, each
    // announced on its own: the content is computed once, after the burst.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    // The posted lambda checks the flag again because refreshNow may have run in between and
    // already computed the content.
    MainQueue::post(this, [this] {
        if (m_refreshPending)
            refreshNow();
    });
}

} // namespace ostrel
