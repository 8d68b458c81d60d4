/*
 * Draws a text's blurred silhouette into an image at the window's pixel ratio and keeps it until
 * something that shapes it changes. Every setter, and any width or height change, clears the cache
 * through invalidate(), which also schedules a repaint. paint() rebuilds the image only when the
 * cache is empty or was made for another pixel ratio.
 */
#include "product/TextShadow.h"

#include "platform/AlphaBlur.h"

#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ostrel {

TextShadow::TextShadow(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    connect(this, &QQuickItem::widthChanged, this, &TextShadow::invalidate);
    connect(this, &QQuickItem::heightChanged, this, &TextShadow::invalidate);
}

void TextShadow::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    invalidate();
    emit appearanceChanged();
}

void TextShadow::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    invalidate();
    emit appearanceChanged();
}

void TextShadow::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    invalidate();
    emit appearanceChanged();
}

void TextShadow::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    // A negative radius is clamped to 0, which keeps margin() and the blur's deviation from going
    // negative.
    m_radius = std::max<qreal>(radius, 0);
    invalidate();
    emit appearanceChanged();
}

void TextShadow::invalidate()
{
    m_cache = QImage();
    update();
}

QImage TextShadow::renderShadow(qreal scale) const
{
    const QSize size = (QSizeF(width(), height()) * scale).toSize();
    if (size.isEmpty() || m_text.isEmpty())
        return {};
    QImage shape(size, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        // The scale lets the text be laid out in item coordinates while the pixels are at device
        // resolution: a 100 by 40 item at ratio 2 gives a 200 by 80 image.
        painter.scale(scale, scale);
        painter.setFont(m_font);
        painter.setPen(Qt::black);
        const qreal inset = margin();
        painter.drawText(QRectF(inset, inset, width() - 2 * inset, height() - 2 * inset),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, m_text);
    }

    const qsizetype w = size.width();
    const qsizetype h = size.height();
    std::vector<float> alpha(static_cast<std::size_t>(w * h));
    for (qsizetype y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shape.constScanLine(static_cast<int>(y)));
        for (qsizetype x = 0; x < w; ++x)
            alpha[static_cast<std::size_t>(y * w + x)] = static_cast<float>(qAlpha(line[x])) / 255.0F;
    }
    // Half the radius in points, times the scale, gives the deviation in pixels: radius 5 at ratio
    // 2 gives 5.
    gaussianBlur(alpha, w, h, m_radius / 2 * scale);

    QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
    const float opacity = static_cast<float>(m_color.alphaF());
    for (qsizetype y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(shadow.scanLine(static_cast<int>(y)));
        for (qsizetype x = 0; x < w; ++x) {
            // The blurred coverage is multiplied by the colour's own alpha, so with the default
            // alpha of 77, full coverage gives 77; the clamp keeps the product within 0 to 1.
            const float a = std::clamp(alpha[static_cast<std::size_t>(y * w + x)] * opacity, 0.0F, 1.0F);
            line[x] = qPremultiply(qRgba(m_color.red(), m_color.green(), m_color.blue(), qRound(a * 255.0F)));
        }
    }
    // The ratio tag makes drawImage show the image at item size, and lets paint() see that the
    // cache belongs to another screen.
    shadow.setDevicePixelRatio(scale);
    return shadow;
}

void TextShadow::paint(QPainter *painter)
{
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    if (m_cache.isNull() || !qFuzzyCompare(m_cache.devicePixelRatio(), scale))
        m_cache = renderShadow(scale);
    if (!m_cache.isNull())
        painter->drawImage(QPointF(0, 0), m_cache);
}

} // namespace ostrel
