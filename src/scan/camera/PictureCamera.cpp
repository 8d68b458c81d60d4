#include "scan/camera/PictureCamera.h"

#include "scan/camera/VideoFrameFromImage.h"

#include <QCollator>
#include <QDir>
#include <QImageReader>
#include <QLoggingCategory>
#include <QVideoSink>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace ostrel {

namespace {

Q_LOGGING_CATEGORY(lcPictureCamera, "ostrel.scan.camera")

} // namespace

PictureCamera::PictureCamera(const QStringList &paths, QVideoSink *sink, QObject *parent)
    : CameraDevice(parent)
    , m_paths(paths)
    , m_sink(sink)
{
    m_timer.setInterval(std::chrono::milliseconds {100});
    connect(&m_timer, &QTimer::timeout, this, &PictureCamera::tick);
    connect(&m_loading, &QFutureWatcherBase::finished, this, &PictureCamera::onLoaded);
}

PictureCamera::~PictureCamera()
{
    // A decode in flight finishes on its worker; its result is dropped with the watcher.
    m_loading.disconnect(this);
}

QStringList PictureCamera::picturesInFolder(const QString &folder)
{
    QStringList patterns;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats)
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    const QDir dir(folder);
    QStringList names = dir.entryList(patterns, QDir::Files | QDir::Readable, QDir::NoSort);
    // Name order as a person reads it: "page 2" before "page 10", whatever the case.
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    QStringList paths;
    for (const QString &name : std::as_const(names))
        paths.append(dir.filePath(name));
    return paths;
}

void PictureCamera::setFrameInterval(std::chrono::milliseconds interval)
{
    m_timer.setInterval(std::max(interval, std::chrono::milliseconds {1}));
}

void PictureCamera::setPictureDuration(std::chrono::milliseconds duration)
{
    m_pictureDuration = duration;
}

void PictureCamera::start()
{
    if (m_running)
        return;
    m_running = true;
    m_startReported = false;
    if (m_paths.isEmpty()) {
        emit failed(QStringLiteral("there is no picture to show"));
        return;
    }
    m_timer.start();
    if (m_shownIndex >= 0)
        deliver();
    else if (!m_loading.isRunning())
        load(0);
}

void PictureCamera::stop()
{
    m_running = false;
    m_timer.stop();
}

void PictureCamera::load(int index)
{
    m_loadingIndex = index;
    const QString path = m_paths.at(index);
    m_loading.setFuture(QtConcurrent::run([path] {
        QImageReader reader(path);
        // A photo carries its orientation apart from its pixels; a camera delivers what it sees upright.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (image.isNull())
            return Picture {};
        return Picture {videoFrameFromImage(image)};
    }));
}

void PictureCamera::onLoaded()
{
    const Picture picture = m_loading.result();
    const int index = m_loadingIndex;
    if (!picture.frame.isValid()) {
        // Left out from now on, so a folder with one broken file neither stalls nor warns on every round.
        qCWarning(lcPictureCamera) << "Cannot read the picture" << m_paths.at(index) << "- skipping it";
        m_paths.removeAt(index);
        if (index < m_shownIndex)
            --m_shownIndex;
        if (m_paths.isEmpty()) {
            m_shownIndex = -1;
            stop();
            emit failed(QStringLiteral("no picture could be read"));
            return;
        }
        if (m_shownIndex < 0 || m_paths.size() > 1)
            load(index % int(m_paths.size()));
        return;
    }
    m_shownIndex = index;
    m_shown = picture;
    m_shownSince.start();
    if (m_running)
        deliver();
}

void PictureCamera::deliver()
{
    if (!m_sink || m_shownIndex < 0)
        return;
    // A video sink ignores a frame equal to the one it has: it is emptied first, so that it reports the frame
    // again (an empty frame, which readers of the sink skip, costs nothing; a second copy of the picture would
    // cost as much as the first).
    if (m_sink->videoFrame() == m_shown.frame)
        m_sink->setVideoFrame({});
    m_sink->setVideoFrame(m_shown.frame);
    if (!m_startReported) {
        m_startReported = true;
        emit started();
    }
}

void PictureCamera::tick()
{
    if (!m_running)
        return;
    const bool nextPictureDue = m_paths.size() > 1 && m_shownIndex >= 0 && !m_loading.isRunning()
        && m_shownSince.isValid() && m_shownSince.elapsed() >= m_pictureDuration.count();
    if (nextPictureDue)
        load((m_shownIndex + 1) % int(m_paths.size()));
    deliver();
}

} // namespace ostrel
