/*
 * Keeps the share target given at construction; it never changes afterwards.
 */
#include "product/ProductServices.h"

namespace ostrel {

ProductServices::ProductServices(ShareTarget *shareTarget, QObject *parent)
    : QObject(parent)
    , m_shareTarget(shareTarget)
{ }

} // namespace ostrel
