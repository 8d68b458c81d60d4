#pragma once

#include "platform/InstalledSingleton.h"
#include "platform/ShareTarget.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// What the product detail screen reads besides the shared ScreenServices: where a shared picture goes. One
/// instance, built complete by the composition root and installed before the engine loads.
class ProductServices
    : public QObject
    , public InstalledSingleton<ProductServices>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    /// Where a picture of the window goes when the user shares it; null shares nothing.
    Q_PROPERTY(ostrel::ShareTarget *shareTarget READ shareTarget CONSTANT)

public:
    explicit ProductServices(ShareTarget *shareTarget, QObject *parent = nullptr);

    [[nodiscard]] ShareTarget *shareTarget() const { return m_shareTarget; }

private:
    const QPointer<ShareTarget> m_shareTarget;
};

} // namespace ostrel
