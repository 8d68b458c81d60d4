#pragma once

#include "platform/InstalledSingleton.h"
#include "report/ReportSender.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// What the correction report's flow reads: where reports go. One instance, built complete by the composition
/// root and installed before the engine loads.
class ReportServices
    : public QObject
    , public InstalledSingleton<ReportServices>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    /// Where correction reports are sent; null sends nothing (every submission fails).
    Q_PROPERTY(ostrel::ReportSender *reportSender READ reportSender CONSTANT)

public:
    explicit ReportServices(ReportSender *reportSender, QObject *parent = nullptr);

    [[nodiscard]] ReportSender *reportSender() const { return m_reportSender; }

private:
    const QPointer<ReportSender> m_reportSender;
};

} // namespace ostrel
