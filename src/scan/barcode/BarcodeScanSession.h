#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace ostrel {

class BarcodeFrameReader;

/// The rules of the barcode scanner sheet, between the frame reader and the scan flow: one scanning run per
/// opening of the sheet, ended by its first code or by a scanner error.
///
/// - start() begins a run; the first code offered afterwards is reported once through codeRead, and the run
///   ends (a code seen in the next frames, or a second code in the same picture, is not reported).
/// - Two reported reads are at least readInterval apart, across runs: a sheet opened again at once, still
///   facing the code it just read, waits that long before reporting it again. A read held back is dropped,
///   not queued: the camera shows the code again in a later frame.
/// - Any code may be reported, the same as the previous one too: a lookup that failed or was cancelled is
///   retried by scanning the code again, and the flow tells stale answers apart by its own fetch ids.
/// - A scanner error (the camera failed or is missing) ends the run through failed, with the error's
///   description, never through codeRead: it is not a code and must not be looked up as one.
///
/// Main thread only. Time comes from an injectable monotonic clock, so tests drive the interval by hand.
class BarcodeScanSession : public QObject
{
    Q_OBJECT
    /// Whether a run is on: reads are wanted (a frame reader following the session reads frames only then).
    Q_PROPERTY(bool scanning READ isScanning NOTIFY scanningChanged)

public:
    /// Monotonic time, any origin.
    using Clock = std::function<std::chrono::milliseconds()>;

    /// The least time between two reported reads.
    static constexpr std::chrono::milliseconds readInterval {2000};
    /// The code a developer's simulated camera (camera source "simulated") pretends to read.
    [[nodiscard]] static QString simulatedCode() { return QStringLiteral("5000159407236"); }

    /// Reads the steady clock.
    explicit BarcodeScanSession(QObject *parent = nullptr);
    explicit BarcodeScanSession(Clock clock, QObject *parent = nullptr);
    ~BarcodeScanSession() override;

    [[nodiscard]] bool isScanning() const { return m_scanning; }

    /// Makes reader's codes the reads of this session, and has it read frames only while a run is on. One reader
    /// at a time; null detaches. The reader may be destroyed first.
    void follow(BarcodeFrameReader *reader);

public slots:
    /// Begins a run (the sheet opened); nothing happens while one is on.
    void start();
    /// Ends a run without a result (the sheet closed by other means).
    void stop();
    /// A code read in a frame. Reported when a run is on and readInterval has passed since the last reported
    /// read; ignored otherwise. Only EAN-13 and EAN-8 digit strings count as codes; anything else is refused
    /// with a warning in the log.
    void offerCode(const QString &code);
    /// The scanner failed (description as the camera gave it). Ends a run that is on through failed; ignored
    /// when none is.
    void reportError(const QString &description);

signals:
    void scanningChanged();
    /// The one code of a run: look it up.
    void codeRead(const QString &code);
    /// The run ended by a scanner error: there is no code to look up.
    void failed(const QString &description);

private:
    void setScanning(bool scanning);

    Clock m_clock;
    bool m_scanning = false;
    /// When the last reported read was reported, or nothing yet.
    std::optional<std::chrono::milliseconds> m_lastReadAt;
    QPointer<BarcodeFrameReader> m_reader;
    QMetaObject::Connection m_readerConnection;
};

} // namespace ostrel
