#include "product/ProductServices.h"

namespace ostrel {

ProductServices::ProductServices(QBindable<ProductViewModel *> productViewModel, SettingsStore *settings,
    OpenFoodFactsClient *lookupClient, ShareTarget *shareTarget, const QUrl &reportFlow, QObject *parent)
    : ScreenServices(productViewModel, settings, lookupClient, parent)
    , m_shareTarget(shareTarget)
    , m_reportFlow(reportFlow)
{ }

} // namespace ostrel
