/*
 * Draws a RemotePicture's image inside a circle that this item fills, blurred when blurRadius is
 * at least one picture pixel. Setting the picture or the radius, and each status change of the
 * picture, schedules a repaint; paint draws nothing until the picture is Ready. The blur runs
 * three rounds of a horizontal and then a vertical box pass, and its result is kept by the image's
 * cache key and radius, so repaints at the same size reuse it.
 */
#include "info/TilePicture.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ostrel {

namespace {

// One box-blur pass along rows (horizontal) or columns, on premultiplied ARGB32 pixels.
void boxPass(QImage &image, int radius, bool horizontal)
{
    // For a horizontal pass each line is a row of `width` pixels; for a vertical pass it is a
    // column of `height` pixels.
    const int width = image.width();
    const int height = image.height();
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    std::vector<QRgb> line(static_cast<size_t>(length));
    const int span = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        auto pixel = [&](int i) -> QRgb & {
            const int x = horizontal ? i : l;
            const int y = horizontal ? l : i;
            return reinterpret_cast<QRgb *>(image.scanLine(y))[x];
        };
        // The line is copied before writing because the pixels are overwritten in place, and the
        // running sums must read the unblurred values.
        for (int i = 0; i < length; ++i)
            line[static_cast<size_t>(i)] = pixel(i);
        // Indices past either end repeat the edge pixel. With radius 1, output 0 averages line[0],
        // line[0] and line[1].
        auto at = [&](int i) { return line[static_cast<size_t>(std::clamp(i, 0, length - 1))]; };
        int a = 0, r = 0, g = 0, b = 0;
        // This fills the window for output 0, which is indices -radius to radius.
        for (int i = -radius; i <= radius; ++i) {
            const QRgb c = at(i);
            a += qAlpha(c), r += qRed(c), g += qGreen(c), b += qBlue(c);
        }
        // After output i is written, the window slides one step: it drops i-radius and adds
        // i+radius+1, so each pixel costs the same at any radius. The sums of premultiplied
        // channels never exceed the alpha sum, so the truncated averages stay valid premultiplied
        // values.
        for (int i = 0; i < length; ++i) {
            pixel(i) = qRgba(r / span, g / span, b / span, a / span);
            const QRgb out = at(i - radius);
            const QRgb in = at(i + radius + 1);
            a += qAlpha(in) - qAlpha(out);
            r += qRed(in) - qRed(out);
            g += qGreen(in) - qGreen(out);
            b += qBlue(in) - qBlue(out);
        }
    }
}

} // namespace

TilePicture::TilePicture(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void TilePicture::setPicture(RemotePicture *picture)
{
    if (picture == m_picture)
        return;
    // The old picture's connection is dropped so its status changes no longer repaint this item.
    disconnect(m_statusConnection);
    m_picture = picture;
    if (picture)
        m_statusConnection = connect(picture, &RemotePicture::statusChanged, this, [this] { update(); });
    emit pictureChanged();
    update();
}

void TilePicture::setBlurRadius(qreal radius)
{
    // Negative radii count as 0. The comparison shifts both values by 1 because qFuzzyCompare
    // cannot compare a value against 0.
    radius = std::max<qreal>(0, radius);
    if (qFuzzyCompare(radius + 1, m_blurRadius + 1))
        return;
    m_blurRadius = radius;
    emit blurRadiusChanged();
    update();
}

QImage TilePicture::blurred(const QImage &image, int radius)
{
    if (radius < 1 || image.isNull())
        return image;
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Three horizontal and vertical rounds bring the box blur close to a Gaussian.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(result, radius, true);
        boxPass(result, radius, false);
    }
    return result;
}

void TilePicture::paint(QPainter *painter)
{
    if (!m_picture || m_picture->status() != RemotePicture::Ready)
        return;
    const QImage picture = m_picture->image();
    const QRectF bounds = boundingRect();
    if (picture.isNull() || bounds.isEmpty())
        return;
    // Fill: the picture scaled so that its shorter side covers the item, centred.
    const qreal scale = std::max(bounds.width() / picture.width(), bounds.height() / picture.height());
    const QSizeF drawn(picture.width() * scale, picture.height() * scale);
    const QRectF target(bounds.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);

    const QImage *shown = &picture;
    // Three box passes of radius r spread about as far as a Gaussian of sigma r, in the picture's pixels.
    const int radius = static_cast<int>(std::lround(m_blurRadius / scale));
    if (radius >= 1) {
        // The cache is rebuilt only when a different image or radius arrives.
        if (m_blurredFrom != picture.cacheKey() || m_blurredRadius != radius) {
            m_blurred = blurred(picture, radius);
            m_blurredFrom = picture.cacheKey();
            m_blurredRadius = radius;
        }
        shown = &m_blurred;
    }

    QPainterPath circle;
    circle.addEllipse(bounds);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(circle);
    painter->drawImage(target, *shown);
    painter->restore();
}

} // namespace ostrel
