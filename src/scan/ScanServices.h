#pragma once

#include "data/ScreenServices.h"
#include "platform/InstalledSingleton.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// What the scan tab's pages read: the shared services and the configured camera source of the scanners. One
/// instance, built complete by the composition root and installed before the engine loads.
// The base is named with its namespace: Qt 6.4's type registrar finds a base class for QML (and qmllint) only
// by its qualified name (6.5 also looks in the enclosing namespace).
class ScanServices
    : public ostrel::ScreenServices
    , public InstalledSingleton<ScanServices>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    /// The configured camera source ("camera/source"): empty for the machine's camera, a picture, a folder of
    /// pictures or a video file standing in for it, or "simulated".
    Q_PROPERTY(QString cameraSource READ cameraSource CONSTANT)

public:
    ScanServices(QBindable<ProductViewModel *> productViewModel, SettingsStore *settings,
        OpenFoodFactsClient *lookupClient, const QString &cameraSource, QObject *parent = nullptr);

    [[nodiscard]] QString cameraSource() const { return m_cameraSource; }

private:
    const QString m_cameraSource;
};

} // namespace ostrel
