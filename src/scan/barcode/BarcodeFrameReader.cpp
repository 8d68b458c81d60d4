#include "scan/barcode/BarcodeFrameReader.h"

#include "platform/MainQueue.h"
#include "scan/barcode/BarcodeReader.h"
#include "scan/camera/LatestWins.h"

#include <QPointer>
#include <QThreadPool>

#include <atomic>

namespace ostrel {

/// What the workers share with the reader; it outlives the reader while a frame is being read.
struct BarcodeFrameReader::Shared
{
    /// Taken on the main thread at construction and never changed: the workers post with it, so that work for
    /// a reader destroyed meanwhile is dropped on the main thread.
    QPointer<QObject> guard;
    /// Dereferenced only on the main thread, by work the guard let through.
    BarcodeFrameReader *reader = nullptr;
    std::atomic<bool> active {false};
    std::atomic<bool> closed {false};
    /// Counts the times reading was switched on; a frame's code counts only in the turn it was read in.
    std::atomic<quint64> turn {0};
    std::atomic<quint64> framesRead {0};
};

class BarcodeFrameReader::Consumer final : public FrameConsumer
{
public:
    explicit Consumer(std::shared_ptr<Shared> shared)
        : m_shared(std::move(shared))
    { }

    void processFrame(const QImage &frame, const std::stop_token &stop) override { readFrame(m_shared, frame, stop); }

private:
    const std::shared_ptr<Shared> m_shared;
};

void BarcodeFrameReader::readFrame(
    const std::shared_ptr<Shared> &shared, const QImage &frame, const std::stop_token &stop)
{
    if (frame.isNull() || shared->closed || !shared->active || stop.stop_requested())
        return;
    const quint64 turn = shared->turn.load();
    const std::optional<QString> code = readBarcode(frame, stop);
    ++shared->framesRead;
    // The camera stopped while the frame was read: its code is no longer wanted.
    if (!code || stop.stop_requested())
        return;
    MainQueue::post(shared->guard, [shared, turn, code = *code] {
        if (!shared->active || shared->turn != turn)
            return;
        emit shared->reader->codeRead(code);
    });
}

BarcodeFrameReader::BarcodeFrameReader(QObject *parent, QThreadPool *pool)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
{
    m_shared->guard = this;
    m_shared->reader = this;
    m_consumer = std::make_shared<Consumer>(m_shared);
    m_submissions
        = LatestWins<QImage>::create([shared = m_shared](const QImage &frame) { readFrame(shared, frame, {}); },
            pool ? pool : QThreadPool::globalInstance());
}

BarcodeFrameReader::~BarcodeFrameReader()
{
    m_shared->closed = true;
    m_submissions->close();
}

std::shared_ptr<FrameConsumer> BarcodeFrameReader::consumer() const
{
    return m_consumer;
}

void BarcodeFrameReader::submitFrame(const QImage &frame)
{
    if (frame.isNull() || !m_shared->active)
        return;
    m_submissions->offer(frame);
}

bool BarcodeFrameReader::isActive() const
{
    return m_shared->active;
}

void BarcodeFrameReader::setActive(bool active)
{
    if (active == m_shared->active)
        return;
    if (active)
        ++m_shared->turn;
    m_shared->active = active;
}

quint64 BarcodeFrameReader::framesRead() const
{
    return m_shared->framesRead;
}

} // namespace ostrel
