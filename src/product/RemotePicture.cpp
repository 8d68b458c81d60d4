#include "product/RemotePicture.h"

#include "platform/MainQueue.h"

#include <QBrush>
#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

/// A decoded picture and the size it has as a picture (turned upright), whose proportions the layout
/// keeps: the decoded one may be a little off them after scaling to whole pixels.
struct Decoded
{
    QImage image;
    QSizeF size;
};

// Decodes at most at `limit` pixels: the reader scales while it decodes (JPEG even skips the detail it
// would throw away), so a large photograph never costs its full size in memory. Smaller pictures are
// kept as they are and scaled up when drawn.
Decoded decodeToFit(const QByteArray &bytes, const QSize &limit)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > limit.width() || size.height() > limit.height())) {
        reader.setScaledSize(size.scaled(limit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    QSizeF upright = size.isValid() ? QSizeF(size) : QSizeF(image.size());
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90)) {
        upright.transpose();
    }
    // The format the raster painter draws fastest, converted here rather than in the frame.
    return {image.convertToFormat(QImage::Format_ARGB32_Premultiplied), upright};
}

// qrc: URLs name resources as ":/path"; QSvgRenderer reads files and resources by path only.
QString localPath(const QUrl &url)
{
    if (url.scheme() == u"qrc") {
        return QLatin1Char(':') + url.path();
    }
    if (url.isLocalFile()) {
        return url.toLocalFile();
    }
    return url.toString();
}

// Fills `target` with `picture` stretched over it, inside a rounded rectangle: a textured fill rather than
// a clip, since the raster painter antialiases the edges of a fill but not of a clip path.
void drawRounded(QPainter &painter, const QImage &picture, const QRectF &target, qreal radius)
{
    if (picture.isNull() || target.isEmpty()) {
        return;
    }
    QBrush brush(picture);
    QTransform toTarget;
    toTarget.translate(target.x(), target.y());
    toTarget.scale(target.width() / picture.width(), target.height() / picture.height());
    brush.setTransform(toTarget);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    const qreal r = std::clamp(radius, qreal(0), std::min(target.width(), target.height()) / 2);
    painter.drawRoundedRect(target, r, r);
    painter.restore();
}

} // namespace

RemotePicture::RemotePicture(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

RemotePicture::~RemotePicture() = default;

void RemotePicture::setSource(const QUrl &source)
{
    if (source == m_source) {
        return;
    }
    m_source = source;
    emit sourceChanged();
    reload();
}

void RemotePicture::setLookupClient(OpenFoodFactsClient *client)
{
    if (client == m_lookupClient) {
        return;
    }
    m_lookupClient = client;
    emit lookupClientChanged();
    reload();
}

void RemotePicture::setPlaceholder(const QUrl &placeholder)
{
    if (placeholder == m_placeholderUrl) {
        return;
    }
    m_placeholderUrl = placeholder;
    m_placeholderCache = QImage();
    if (placeholder.isEmpty() || !m_placeholder.load(localPath(placeholder))) {
        m_placeholder.load(QByteArray());
    }
    emit placeholderChanged();
    updateImplicitSize();
    update();
}

void RemotePicture::setCornerRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_cornerRadius)) {
        return;
    }
    m_cornerRadius = radius;
    emit cornerRadiusChanged();
    update();
}

void RemotePicture::setMaximumSize(const QSizeF &size)
{
    if (size == m_maximumSize) {
        return;
    }
    m_maximumSize = size;
    emit maximumSizeChanged();
    updateImplicitSize();
}

void RemotePicture::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    // QML sets the address and the client one after the other; load once both are there.
    reload();
}

void RemotePicture::reload()
{
    if (!isComponentComplete()) {
        return;
    }
    ++m_generation;
    m_image = QImage();
    m_pictureSize = QSizeF();
    if (m_source.isEmpty()) {
        setStatus(Null);
    } else {
        const quint64 generation = m_generation;
        const bool started = m_lookupClient
            && m_lookupClient->fetchImage(m_source.toString(), this,
                [this, generation](const std::optional<QByteArray> &bytes) { receive(generation, bytes); });
        setStatus(started ? Loading : Error);
    }
    updateImplicitSize();
    update();
}

void RemotePicture::receive(quint64 generation, const std::optional<QByteArray> &bytes)
{
    if (generation != m_generation) {
        return;
    }
    if (!bytes) {
        setStatus(Error);
        return;
    }
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : qGuiApp->devicePixelRatio();
    const QSize limit(static_cast<int>(std::ceil(m_maximumSize.width() * ratio)),
        static_cast<int>(std::ceil(m_maximumSize.height() * ratio)));
    // The guard is taken here, on the main thread, while this item is known to be alive.
    QThreadPool::globalInstance()->start([bytes = *bytes, limit, generation, guard = QPointer<QObject>(this)] {
        Decoded decoded = decodeToFit(bytes, limit.expandedTo(QSize(1, 1)));
        MainQueue::post(guard, [guard, generation, decoded = std::move(decoded)] {
            if (auto *picture = qobject_cast<RemotePicture *>(guard.data())) {
                picture->show(generation, decoded.image, decoded.size);
            }
        });
    });
}

void RemotePicture::show(quint64 generation, const QImage &image, const QSizeF &pictureSize)
{
    if (generation != m_generation) {
        return;
    }
    m_image = image;
    m_pictureSize = pictureSize;
    setStatus(image.isNull() ? Error : Ready);
    updateImplicitSize();
    update();
}

void RemotePicture::setStatus(Status status)
{
    if (status == m_status) {
        return;
    }
    m_status = status;
    emit statusChanged();
}

QSizeF RemotePicture::shownPictureSize() const
{
    if (m_status == Ready) {
        return m_pictureSize;
    }
    return m_placeholder.isValid() ? QSizeF(m_placeholder.defaultSize()) : QSizeF();
}

void RemotePicture::updateImplicitSize()
{
    const QRectF fitted = fittedRect(shownPictureSize(), QRectF(QPointF(), m_maximumSize));
    setImplicitSize(fitted.width(), fitted.height());
}

QRectF RemotePicture::fittedRect(const QSizeF &picture, const QRectF &bounds)
{
    if (picture.isEmpty() || bounds.isEmpty()) {
        return {};
    }
    const QSizeF fitted = picture.scaled(bounds.size(), Qt::KeepAspectRatio);
    return {bounds.x() + (bounds.width() - fitted.width()) / 2, bounds.y() + (bounds.height() - fitted.height()) / 2,
        fitted.width(), fitted.height()};
}

QRectF RemotePicture::paintedRect() const
{
    return fittedRect(shownPictureSize(), QRectF(0, 0, width(), height()));
}

const QImage &RemotePicture::placeholderImage(const QSize &pixels)
{
    if (m_placeholderCache.size() != pixels && m_placeholder.isValid() && !pixels.isEmpty()) {
        m_placeholderCache = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_placeholderCache.fill(Qt::transparent);
        QPainter painter(&m_placeholderCache);
        m_placeholder.render(&painter);
    }
    return m_placeholderCache;
}

void RemotePicture::paint(QPainter *painter)
{
    const QRectF target = paintedRect();
    if (target.isEmpty()) {
        return;
    }
    if (m_status == Ready) {
        drawRounded(*painter, m_image, target, m_cornerRadius);
        return;
    }
    // The stand-in is drawn once per size at the device's resolution, then filled like a picture.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QSize pixels(
        static_cast<int>(std::ceil(target.width() * ratio)), static_cast<int>(std::ceil(target.height() * ratio)));
    drawRounded(*painter, placeholderImage(pixels), target, m_cornerRadius);
}

} // namespace ostrel
