/*
 * Builds the services object that hands the report flow its sender.
 */
#include "report/ReportServices.h"

namespace ostrel {

// Held in a QPointer, so a deleted sender reads as null.
ReportServices::ReportServices(ReportSender *reportSender, QObject *parent)
    : QObject(parent)
    , m_reportSender(reportSender)
{ }

} // namespace ostrel
