#pragma once

#include "data/OpenFoodFactsClient.h"
#include "data/ProductViewModel.h"
#include "platform/InstalledSingleton.h"
#include "platform/SettingsStore.h"

#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// What the pages of every screen library read: the shared view model, the settings store and the lookup client
/// for product pictures. One instance for the whole application, a singleton of this, the lowest library every
/// screen library imports; a screen library's own services singleton (ScanServices, ProductServices, ...)
/// carries only what its pages need besides.
///
/// Built complete by the composition root, or by a test's set-up, and installed before the engine loads; nothing
/// changes afterwards but the view model, which follows the property it is bound to (the application makes it
/// once onboarding is finished). Only pages read a services singleton: they hand their parts and controllers
/// what they need as properties, so both stay testable with any services.
class ScreenServices
    : public QObject
    , public InstalledSingleton<ScreenServices>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    /// The shared product view model: theme, history, detected allergens, comparison. Null until the
    /// application's main screens exist (a first run makes it when onboarding finishes).
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel NOTIFY productViewModelChanged BINDABLE
            bindableProductViewModel)
    /// The settings store every stored choice lives in.
    Q_PROPERTY(ostrel::SettingsStore *settings READ settings CONSTANT)
    /// The Open Food Facts client, for product pictures through the application's one network manager; null
    /// loads no pictures from the network.
    Q_PROPERTY(ostrel::OpenFoodFactsClient *lookupClient READ lookupClient CONSTANT)

public:
    /// The view model follows `productViewModel` (a property of the composition root, or a test's fixed one).
    ScreenServices(QBindable<ProductViewModel *> productViewModel, SettingsStore *settings,
        OpenFoodFactsClient *lookupClient, QObject *parent = nullptr);
    ~ScreenServices() override;

    [[nodiscard]] ProductViewModel *productViewModel() const { return m_productViewModel; }
    [[nodiscard]] QBindable<ProductViewModel *> bindableProductViewModel() { return &m_productViewModel; }
    [[nodiscard]] SettingsStore *settings() const { return m_settings; }
    [[nodiscard]] OpenFoodFactsClient *lookupClient() const { return m_lookupClient; }

signals:
    void productViewModelChanged();

private:
    Q_OBJECT_BINDABLE_PROPERTY(
        ScreenServices, ProductViewModel *, m_productViewModel, &ScreenServices::productViewModelChanged)
    QPointer<SettingsStore> m_settings;
    QPointer<OpenFoodFactsClient> m_lookupClient;
};

} // namespace ostrel
