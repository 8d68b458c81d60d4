#pragma once

#include "scan/barcode/BarcodeScanSession.h"
#include "scan/camera/CameraController.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <cstdint>
#include <memory>

namespace ostrel {

class BarcodeFrameReader;

/// The barcode scanner sheet's reading: while the sheet is open its camera runs, the camera's frames are read
/// for EAN-13 and EAN-8 codes, and the first code read is reported once through codeRead, which ends the run.
/// A camera that fails while the sheet is open is a scanner error, reported through failed; a camera that is
/// missing or a source that cannot be read is no error: the sheet says so (unavailableKey) and reads nothing.
///
/// With the developer's simulated source there are no frames: the simulated code is read after a short pause,
/// and again every pause while the run is on (as a camera keeps seeing a code), so a sheet reopened within
/// the session's read interval still reads it once the interval has passed.
///
/// The sheet creates one, gives it its camera and binds active to whether it is open. Main thread only.
class BarcodeScannerController
    : public QObject
    , public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    /// The sheet's camera: its frames are read, and it runs while active.
    Q_PROPERTY(ostrel::CameraController *camera READ camera WRITE setCamera NOTIFY cameraChanged)
    /// Whether the sheet is open: true starts the camera and a run, false ends both. False until set.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    /// Whether a run is on: a code is wanted.
    Q_PROPERTY(bool scanning READ isScanning NOTIFY scanningChanged)
    /// Localisation key of why nothing can be read ("camera_unavailable", "camera_source_unreadable");
    /// empty while the camera is there (and when it failed while running, which ends the run as an error).
    Q_PROPERTY(QString unavailableKey READ unavailableKey NOTIFY unavailableKeyChanged)

public:
    /// Pause before the simulated camera "reads" its code, and between its reads.
    static constexpr std::chrono::milliseconds simulatedReadPause {700};

    explicit BarcodeScannerController(QObject *parent = nullptr);
    /// With the session's clock (tests).
    explicit BarcodeScannerController(BarcodeScanSession::Clock clock, QObject *parent = nullptr);
    ~BarcodeScannerController() override;

    [[nodiscard]] CameraController *camera() const { return m_camera; }
    void setCamera(CameraController *camera);
    [[nodiscard]] bool isActive() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] bool isScanning() const;
    [[nodiscard]] QString unavailableKey() const;

    void classBegin() override;
    void componentComplete() override;

signals:
    void cameraChanged();
    void activeChanged();
    void scanningChanged();
    void unavailableKeyChanged();
    /// The one code of this opening: look it up.
    void codeRead(const QString &code);
    /// The scanner failed; description is already in the user's language.
    void failed(const QString &description);

private:
    void applyActive();
    void onCameraAvailability();
    void scheduleSimulatedRead();

    BarcodeFrameReader *m_reader;
    BarcodeScanSession *m_session;
    QPointer<CameraController> m_camera;
    QMetaObject::Connection m_availabilityConnection;
    QMetaObject::Connection m_sourceConnection;
    bool m_active = false;
    /// False while QML is still setting the properties up: the camera's source may not be set yet, and starting
    /// it before would open the machine's camera.
    bool m_complete = true;
    /// Bumped at every start and stop, so simulated reads scheduled for an earlier opening do nothing.
    std::uint64_t m_generation = 0;
};

} // namespace ostrel
