#include "product/ProductServices.h"

namespace ostrel {

ProductServices::ProductServices(ShareTarget *shareTarget, const QUrl &reportFlow, QObject *parent)
    : QObject(parent)
    , m_shareTarget(shareTarget)
    , m_reportFlow(reportFlow)
{ }

} // namespace ostrel
