#pragma once

#include "scan/camera/CameraDevice.h"

#include <QMediaPlayer>

class QVideoSink;

namespace ostrel {

/// A camera stand-in that plays a video file into the sink, silently and in a loop, as a camera filming the
/// same scene over and over.
class VideoFileCamera : public CameraDevice
{
    Q_OBJECT

public:
    VideoFileCamera(const QString &path, QVideoSink *sink, QObject *parent = nullptr);
    ~VideoFileCamera() override;

    void start() override;
    void stop() override;

private:
    void onStatusChanged(QMediaPlayer::MediaStatus status);
    void fail(const QString &description);

    QMediaPlayer m_player;
    bool m_running = false;
    bool m_startReported = false;
    bool m_failed = false;
};

} // namespace ostrel
