#pragma once

#include "platform/InstalledSingleton.h"
#include "platform/ShareTarget.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// What the product detail screen reads besides the shared ScreenServices: where a shared picture goes and the
/// file of the correction report's flow. One instance, built complete by the composition root and installed before the engine loads.
class ProductServices
    : public QObject
    , public InstalledSingleton<ProductServices>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    /// Where a picture of the window goes when the user shares it; null shares nothing.
    Q_PROPERTY(ostrel::ShareTarget *shareTarget READ shareTarget CONSTANT)
    /// The QML file a detail screen loads, once, to carry its correction report (form, introduction, thank-you
    /// sheet, failure alert); it is a file of the report library, which sits above this one and is given the
    /// screen. Empty: the screen has no report flow.
    Q_PROPERTY(QUrl reportFlow READ reportFlow CONSTANT)

public:
    ProductServices(ShareTarget *shareTarget, const QUrl &reportFlow, QObject *parent = nullptr);

    [[nodiscard]] ShareTarget *shareTarget() const { return m_shareTarget; }
    [[nodiscard]] QUrl reportFlow() const { return m_reportFlow; }

private:
    const QPointer<ShareTarget> m_shareTarget;
    const QUrl m_reportFlow;
};

} // namespace ostrel
