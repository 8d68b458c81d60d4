#pragma once

#include "scan/camera/CameraDevice.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVideoFrame>

#include <chrono>

class QVideoSink;

namespace ostrel {

/// A camera stand-in that films pictures: one picture as a still camera, or the pictures of a folder one after
/// another, in name order, starting again after the last. Each picture is repeated at a modest frame rate, as a
/// camera pointed at a printed page would deliver it, so whatever reads frames sees it again and again.
///
/// Pictures are decoded on a worker thread (a large photo takes longer than a frame); a picture that cannot be
/// read is left out, and when none can, the device fails.
class PictureCamera : public CameraDevice
{
    Q_OBJECT

public:
    PictureCamera(const QStringList &paths, QVideoSink *sink, QObject *parent = nullptr);
    ~PictureCamera() override;

    /// The pictures of folder that Qt can read (by suffix), in name order.
    [[nodiscard]] static QStringList picturesInFolder(const QString &folder);

    /// Time between two frames; 100 ms unless set.
    void setFrameInterval(std::chrono::milliseconds interval);
    /// How long each picture of a folder is shown before the next; 1.5 s unless set.
    void setPictureDuration(std::chrono::milliseconds duration);

    void start() override;
    void stop() override;

private:
    struct Picture
    {
        // One frame, delivered again and again: a camera frame is several megabytes.
        QVideoFrame frame;
    };

    void load(int index);
    void onLoaded();
    void deliver();
    void tick();

    QStringList m_paths;
    QPointer<QVideoSink> m_sink;
    QTimer m_timer;
    std::chrono::milliseconds m_pictureDuration {1500};
    QFutureWatcher<Picture> m_loading;
    int m_loadingIndex = -1;
    int m_shownIndex = -1;
    Picture m_shown;
    QElapsedTimer m_shownSince;
    bool m_running = false;
    bool m_startReported = false;
};

} // namespace ostrel
