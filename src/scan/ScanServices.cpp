/*
 * Holds the camera source fixed at construction for the scan pages.
 */
#include "scan/ScanServices.h"

namespace ostrel {

ScanServices::ScanServices(const QString &cameraSource, QObject *parent)
    : QObject(parent)
    , m_cameraSource(cameraSource)
{ }

} // namespace ostrel
