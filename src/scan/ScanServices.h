#pragma once

#include "platform/InstalledSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// What the scan tab's pages read besides the shared ScreenServices: the configured camera source of the
/// scanners. One instance, built complete by the composition root and installed before the engine loads.
class ScanServices
    : public QObject
    , public InstalledSingleton<ScanServices>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    /// The configured camera source ("camera/source"): empty for the machine's camera, a picture, a folder of
    /// pictures or a video file standing in for it, or "simulated".
    Q_PROPERTY(QString cameraSource READ cameraSource CONSTANT)

public:
    explicit ScanServices(const QString &cameraSource, QObject *parent = nullptr);

    [[nodiscard]] QString cameraSource() const { return m_cameraSource; }

private:
    const QString m_cameraSource;
};

} // namespace ostrel
