#include "scan/ScanServices.h"

namespace ostrel {

ScanServices::ScanServices(QBindable<ProductViewModel *> productViewModel, SettingsStore *settings,
    OpenFoodFactsClient *lookupClient, const QString &cameraSource, QObject *parent)
    : ScreenServices(productViewModel, settings, lookupClient, parent)
    , m_cameraSource(cameraSource)
{ }

} // namespace ostrel
