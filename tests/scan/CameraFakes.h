#pragma once

#include "scan/camera/CameraDevice.h"
#include "scan/camera/FrameConsumer.h"
#include "scan/camera/VideoFrameFromImage.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVideoSink>

#include "WaitUntil.h"

#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace ostrel::test {

/// A picture of one colour, so a frame tells by its colour which picture it came from.
inline QImage colouredPicture(const QColor &colour, QSize size = {64, 48})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

/// Which of palette is nearest to the colour in the middle of frame (video compression shifts colours a bit).
inline int nearestColour(const QImage &frame, const QList<QColor> &palette)
{
    const QColor seen = frame.pixelColor(frame.width() / 2, frame.height() / 2);
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < palette.size(); ++i) {
        const QColor &c = palette.at(i);
        const int distance = (c.red() - seen.red()) * (c.red() - seen.red())
            + (c.green() - seen.green()) * (c.green() - seen.green())
            + (c.blue() - seen.blue()) * (c.blue() - seen.blue());
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

/// Runs of equal values collapsed to one: a still picture is delivered many times.
inline QList<int> runs(const QList<int> &values)
{
    QList<int> result;
    for (int value : values) {
        if (result.isEmpty() || result.last() != value)
            result.append(value);
    }
    return result;
}

/// Keeps every frame it is given, from any thread. With hold(), processFrame() blocks until release() or until
/// its frame's stop is requested, as a consumer much slower than the camera that gives up when told to.
class RecordingConsumer : public FrameConsumer
{
public:
    void processFrame(const QImage &frame, const std::stop_token &stop) override
    {
        std::unique_lock lock(m_mutex);
        m_frames.append(frame);
        m_busy = true;
        m_changed.notify_all();
        if (!m_changed.wait(lock, stop, [this] { return !m_holding; }))
            ++m_stopped;
        m_busy = false;
        m_changed.notify_all();
    }

    [[nodiscard]] QList<QImage> frames() const
    {
        std::lock_guard lock(m_mutex);
        return m_frames;
    }
    [[nodiscard]] qsizetype count() const
    {
        std::lock_guard lock(m_mutex);
        return m_frames.size();
    }
    /// Whether processFrame() is running now.
    [[nodiscard]] bool isBusy() const
    {
        std::lock_guard lock(m_mutex);
        return m_busy;
    }
    /// Calls that ended because their frame's stop was requested while held.
    [[nodiscard]] int stoppedCount() const
    {
        std::lock_guard lock(m_mutex);
        return m_stopped;
    }
    void hold()
    {
        std::lock_guard lock(m_mutex);
        m_holding = true;
    }
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_holding = false;
        m_changed.notify_all();
    }
    /// Blocks until processFrame() is running (and held); false after ten seconds.
    bool waitUntilBusy()
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds {10}, [this] { return m_busy; });
    }

private:
    mutable std::mutex m_mutex;
    // _any: it waits on a stop token as well.
    std::condition_variable_any m_changed;
    QList<QImage> m_frames;
    bool m_holding = false;
    bool m_busy = false;
    int m_stopped = 0;
};

/// What a fake camera can do, and what it refuses.
struct FakeAbilities
{
    bool torch = false;
    bool torchRefuses = false;
    qreal minimumZoom = 1.0;
    qreal maximumZoom = 1.0;
    bool zoomRefuses = false;
    bool nearFocus = false;
    bool startFails = false;
};

/// A camera whose abilities a test chooses; it writes what is asked of it into a shared log (which outlives the
/// device: the controller deletes devices later) and delivers a frame when started and on deliver().
class FakeCameraDevice : public CameraDevice
{
public:
    FakeCameraDevice(const FakeAbilities &abilities, QVideoSink *sink, QStringList *log, QString name = {})
        : m_abilities(abilities)
        , m_sink(sink)
        , m_log(log)
        , m_name(std::move(name))
    { }

    void start() override
    {
        write(QStringLiteral("start"));
        if (m_abilities.startFails) {
            emit failed(QStringLiteral("device busy"));
            return;
        }
        emit started();
        deliver();
    }
    void stop() override { write(QStringLiteral("stop")); }

    [[nodiscard]] bool hasTorch() const override { return m_abilities.torch; }
    [[nodiscard]] bool isTorchOn() const override { return m_torch; }
    bool setTorchOn(bool on) override
    {
        write(on ? QStringLiteral("torch on") : QStringLiteral("torch off"));
        if (!m_abilities.torch || m_abilities.torchRefuses)
            return false;
        switchTorchByHand(on);
        return true;
    }
    /// As other code (or a button on the device) would switch it.
    void switchTorchByHand(bool on)
    {
        if (on == m_torch)
            return;
        m_torch = on;
        emit torchChanged();
    }

    [[nodiscard]] qreal minimumZoom() const override { return m_abilities.minimumZoom; }
    [[nodiscard]] qreal maximumZoom() const override { return m_abilities.maximumZoom; }
    bool setZoom(qreal factor, QString *error) override
    {
        write(QStringLiteral("zoom %1").arg(factor));
        if (m_abilities.zoomRefuses) {
            *error = QStringLiteral("zoom locked");
            return false;
        }
        return true;
    }

    [[nodiscard]] bool supportsNearFocus() const override { return m_abilities.nearFocus; }
    bool setNearFocus(bool nearFocus) override
    {
        write(nearFocus ? QStringLiteral("focus near") : QStringLiteral("focus any"));
        return true;
    }

    /// Writes a frame into the sink, also after stop(): a frame can still be on its way when a camera stops.
    void deliver(const QColor &colour = Qt::red)
    {
        if (m_sink)
            m_sink->setVideoFrame(videoFrameFromImage(colouredPicture(colour)));
    }

private:
    void write(const QString &entry) { m_log->append(m_name.isEmpty() ? entry : m_name + QLatin1Char(' ') + entry); }

    FakeAbilities m_abilities;
    QPointer<QVideoSink> m_sink;
    QStringList *m_log;
    QString m_name;
    bool m_torch = false;
};

} // namespace ostrel::test
