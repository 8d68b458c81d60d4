#pragma once

#include "scan/camera/FrameConsumer.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

class QThreadPool;

namespace ostrel {

template <typename T>
class LatestWins;

/// Reads product codes in camera frames off the main thread (readBarcode) and reports each code it reads on the
/// main thread, through codeRead.
///
/// Frames come either from a camera, through consumer() (the camera's dispatcher hands over the newest frame
/// whenever the reader is free), or from submitFrame(), which keeps the same rule itself: one frame is read at
/// a time, and a frame that comes meanwhile replaces any frame still waiting (latest wins).
///
/// Frames are read only while the reader is active, so a camera feeding a closed scanner costs nothing here. A code
/// read from a frame that came before the reader was last switched on is dropped, so a new run never gets an old
/// picture's code, and a frame the camera asks to stop (it stopped, or goes away) is given up with its code.
/// Destroying the reader returns at once: a frame being read finishes on its worker and its code is dropped.
class BarcodeFrameReader : public QObject
{
    Q_OBJECT

public:
    /// Frames given to submitFrame() are read on pool; the application's global pool when null (which the
    /// application object joins when it goes).
    explicit BarcodeFrameReader(QObject *parent = nullptr, QThreadPool *pool = nullptr);
    ~BarcodeFrameReader() override;

    /// What to attach to a camera (CameraController::addFrameConsumer). It reads on the camera's workers and
    /// may outlive the reader, reading nothing once the reader is gone.
    [[nodiscard]] std::shared_ptr<FrameConsumer> consumer() const;

    /// Hands a frame over. Callable from any thread; returns at once. Null frames are ignored.
    void submitFrame(const QImage &frame);

    [[nodiscard]] bool isActive() const;
    /// Switches reading on or off (off at construction). Main thread.
    void setActive(bool active);

    /// Frames read so far, with or without a code (frames dropped unread are not counted). Any thread.
    [[nodiscard]] quint64 framesRead() const;

signals:
    /// A code read in a frame while the reader was active.
    void codeRead(const QString &code);

private:
    struct Shared;
    class Consumer;
    /// Reads one frame on a worker and posts its code, if any, to the main thread; nothing once stop is requested.
    static void readFrame(const std::shared_ptr<Shared> &shared, const QImage &frame, const std::stop_token &stop);

    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<Consumer> m_consumer;
    std::shared_ptr<LatestWins<QImage>> m_submissions;
};

} // namespace ostrel
