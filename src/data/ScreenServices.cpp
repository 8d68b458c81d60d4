/*
 * Builds the shared screen services and binds the view model to the caller's property.
 */
#include "data/ScreenServices.h"

namespace ostrel {

ScreenServices::ScreenServices(QBindable<ProductViewModel *> productViewModel, SettingsStore *settings,
    OpenFoodFactsClient *lookupClient, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_lookupClient(lookupClient)
{
    // An invalid bindable leaves the view model null.
    if (productViewModel.isValid())
        m_productViewModel.setBinding(productViewModel.makeBinding());
}

ScreenServices::~ScreenServices() = default;

} // namespace ostrel
