#include "product/VerdictSectionController.h"

#include "data/AvoidanceSettings.h"
#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "platform/MainQueue.h"
#include "platform/SettingsStore.h"
#include "product/ProductWatcher.h"
#include "product/VerdictPresentation.h"

#include <QCoreApplication>
#include <QEvent>

namespace ostrel {

VerdictSectionController::VerdictSectionController(bool followsHistory, QObject *parent)
    : QObject(parent)
    , m_followsHistory(followsHistory)
    , m_watcher(new ProductWatcher(this))
{
    connect(m_watcher, &ProductWatcher::changed, this, &VerdictSectionController::scheduleRefresh);
    QCoreApplication::instance()->installEventFilter(this);
}

VerdictSectionController::~VerdictSectionController() = default;

Product *VerdictSectionController::product() const
{
    return m_watcher->product();
}

void VerdictSectionController::setProduct(Product *product)
{
    if (m_watcher->product() == product)
        return;
    m_watcher->setProduct(product);
    emit productChanged();
    refreshNow();
}

ProductViewModel *VerdictSectionController::productViewModel() const
{
    return m_productViewModel;
}

void VerdictSectionController::setProductViewModel(ProductViewModel *model)
{
    if (m_productViewModel == model)
        return;
    for (const QMetaObject::Connection &connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    m_productViewModel = model;
    if (model) {
        m_modelConnections.append(connect(
            model, &ProductViewModel::selectedColorChanged, this, &VerdictSectionController::backgroundOpacityChanged));
        if (m_followsHistory)
            m_modelConnections.append(connect(
                model, &ProductViewModel::scannedProductsChanged, this, &VerdictSectionController::scheduleRefresh));
    }
    emit productViewModelChanged();
    emit backgroundOpacityChanged();
    if (m_followsHistory)
        refreshNow();
}

SettingsStore *VerdictSectionController::settings() const
{
    return m_settings;
}

void VerdictSectionController::setSettings(SettingsStore *settings)
{
    if (m_settings == settings)
        return;
    disconnect(m_settingsConnection);
    m_settings = settings;
    if (settings)
        m_settingsConnection
            = connect(settings, &SettingsStore::valueChanged, this, &VerdictSectionController::onSettingChanged);
    emit settingsChanged();
    refreshNow();
}

double VerdictSectionController::backgroundOpacity() const
{
    // Without a view model the theme is the one a fresh installation starts with: Black.
    return sectionBackgroundOpacity(m_productViewModel && m_productViewModel->selectedColor() == GradientColor::White);
}

AvoidanceProfile VerdictSectionController::avoidanceProfile() const
{
    return m_settings ? avoidanceProfileFromSettings(*m_settings) : AvoidanceProfile {};
}

bool VerdictSectionController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance())
        scheduleRefresh();
    return QObject::eventFilter(watched, event);
}

void VerdictSectionController::classBegin()
{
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
    MainQueue::post(this, [this] {
        if (m_refreshPending)
            refreshNow();
    });
}

void VerdictSectionController::onSettingChanged(const QString &key)
{
    if (avoidanceSettingsKeys().contains(key))
        scheduleRefresh();
}

} // namespace ostrel
