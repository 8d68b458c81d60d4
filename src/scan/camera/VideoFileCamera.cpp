#include "scan/camera/VideoFileCamera.h"

#include <QTimer>
#include <QUrl>
#include <QVideoSink>

namespace ostrel {

VideoFileCamera::VideoFileCamera(const QString &path, QVideoSink *sink, QObject *parent)
    : CameraDevice(parent)
{
    // No audio output: a stand-in for a camera makes no sound.
    m_player.setVideoSink(sink);
    m_player.setSource(QUrl::fromLocalFile(path));
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, &VideoFileCamera::onStatusChanged);
    connect(&m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString &text) {
        if (error != QMediaPlayer::NoError)
            fail(text);
    });
}

VideoFileCamera::~VideoFileCamera()
{
    m_player.disconnect(this);
    m_player.stop();
}

void VideoFileCamera::start()
{
    if (m_failed) {
        emit failed(m_player.errorString());
        return;
    }
    if (m_running)
        return;
    m_running = true;
    m_startReported = false;
    m_player.play();
}

void VideoFileCamera::stop()
{
    m_running = false;
    m_player.stop();
}

void VideoFileCamera::fail(const QString &description)
{
    // The player reports one fault both as an error and as invalid media.
    if (m_failed)
        return;
    m_failed = true;
    m_running = false;
    m_player.stop();
    emit failed(description);
}

void VideoFileCamera::onStatusChanged(QMediaPlayer::MediaStatus status)
{
    if (!m_running)
        return;
    switch (status) {
    case QMediaPlayer::BufferedMedia:
        if (!m_startReported) {
            m_startReported = true;
            emit started();
        }
        break;
    case QMediaPlayer::EndOfMedia:
        // Qt 6.4's FFmpeg backend ignores setLoops(); rewinding from within the status change makes it bounce
        // between end and start without playing, so the rewind waits for the next turn of the event loop.
        QTimer::singleShot(0, this, [this] {
            if (!m_running)
                return;
            m_player.setPosition(0);
            m_player.play();
        });
        break;
    case QMediaPlayer::InvalidMedia:
        fail(m_player.errorString().isEmpty() ? QStringLiteral("the video cannot be played") : m_player.errorString());
        break;
    default:
        break;
    }
}

} // namespace ostrel
