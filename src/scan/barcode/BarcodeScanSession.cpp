/*
 * Turns a stream of codes from a frame reader into single reports. start() begins a run, the first
 * acceptable code is reported through codeRead, and the run then ends itself; reportError ends the
 * run through failed instead. setScanning is the one place the run flag changes: it keeps the
 * followed reader active exactly while a run is on and signals each change. The time of each
 * reported read is kept across runs so that later reads closer than readInterval are held back.
 */
#include "scan/barcode/BarcodeScanSession.h"

#include "scan/barcode/BarcodeFrameReader.h"
#include "scan/barcode/BarcodeReader.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBarcodeScan, "ostrel.scan.barcode", QtInfoMsg)

namespace ostrel {

namespace {

// The steady clock cannot jump when the wall clock is changed, so the interval between reads can
// neither shrink nor grow.
std::chrono::milliseconds steadyNow()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

} // namespace

BarcodeScanSession::BarcodeScanSession(QObject *parent)
    : BarcodeScanSession(steadyNow, parent)
{ }

BarcodeScanSession::BarcodeScanSession(Clock clock, QObject *parent)
    : QObject(parent)
    , m_clock(std::move(clock))
{ }

BarcodeScanSession::~BarcodeScanSession()
{
    // A reader that outlives the session must not keep reading for nobody.
    if (m_reader)
        m_reader->setActive(false);
}

void BarcodeScanSession::follow(BarcodeFrameReader *reader)
{
    if (reader == m_reader)
        return;
    // The old reader's codes must stop reaching offerCode before another reader is followed.
    QObject::disconnect(m_readerConnection);
    if (m_reader)
        m_reader->setActive(false);
    m_reader = reader;
    if (!reader)
        return;
    m_readerConnection = connect(reader, &BarcodeFrameReader::codeRead, this, &BarcodeScanSession::offerCode);
    // A reader attached while a run is on starts reading at once.
    reader->setActive(m_scanning);
}

void BarcodeScanSession::start()
{
    setScanning(true);
}

void BarcodeScanSession::stop()
{
    setScanning(false);
}

void BarcodeScanSession::offerCode(const QString &code)
{
    if (!m_scanning)
        return;
    if (!isProductCode(code)) {
        qCWarning(lcBarcodeScan) << "Refused a read that is not an EAN-13 or EAN-8 code:" << code;
        return;
    }
    const std::chrono::milliseconds now = m_clock();
    // Held reads leave m_lastReadAt alone, so the interval counts from the last reported read.
    // With the last read at 10000 ms, a read at 11500 is held back (1500 < 2000), and one at 12000
    // is reported.
    if (m_lastReadAt && now - *m_lastReadAt < readInterval) {
        qCDebug(lcBarcodeScan) << "Read held back: the last one was" << (now - *m_lastReadAt).count() << "ms ago";
        return;
    }
    m_lastReadAt = now;
    // The run ends before the signal goes out, so codeRead handlers see scanning false and any
    // code offered meanwhile is ignored.
    setScanning(false);
    emit codeRead(code);
}

void BarcodeScanSession::reportError(const QString &description)
{
    if (!m_scanning)
        return;
    setScanning(false);
    emit failed(description);
}

void BarcodeScanSession::setScanning(bool scanning)
{
    if (scanning == m_scanning)
        return;
    m_scanning = scanning;
    if (m_reader)
        m_reader->setActive(scanning);
    emit scanningChanged();
}

} // namespace ostrel
