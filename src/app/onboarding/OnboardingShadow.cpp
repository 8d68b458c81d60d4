/*
 * Paints a rounded rectangle's blurred shadow only outside the rectangle, from a cached image in
 * device pixels. Each setter and any size change drop the cached image and ask for a repaint;
 * paint rebuilds it through render when it is missing or was made for another device pixel ratio.
 * render draws the shifted rectangle's coverage, blurs it and tints it with the colour, and paint
 * then draws the result clipped to everything but the rectangle.
 */
#include "app/onboarding/OnboardingShadow.h"

#include "platform/AlphaBlur.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ostrel {

OnboardingShadow::OnboardingShadow(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void OnboardingShadow::setCornerRadius(qreal radius)
{
    if (qFuzzyCompare(m_cornerRadius, radius))
        return;
    m_cornerRadius = radius;
    changed();
}

void OnboardingShadow::setShadowRadius(qreal radius)
{
    if (qFuzzyCompare(m_shadowRadius, radius))
        return;
    m_shadowRadius = radius;
    changed();
}

void OnboardingShadow::setOffsetY(qreal offset)
{
    if (qFuzzyCompare(m_offsetY, offset))
        return;
    m_offsetY = offset;
    changed();
}

void OnboardingShadow::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    changed();
}

qreal OnboardingShadow::margin() const
{
    // Twice the blur radius plus the offset's size in either direction. Example: radius 10 and
    // offset 4 give 24.
    return 2 * m_shadowRadius + std::abs(m_offsetY);
}

void OnboardingShadow::changed()
{
    // Dropping the image makes the next paint render again; appearanceChanged also announces
    // margin, which depends on the radius and the offset.
    m_picture = QImage();
    emit appearanceChanged();
    update();
}

void OnboardingShadow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A move alone keeps the cached image; only a new size needs a new one.
    if (newGeometry.size() != oldGeometry.size()) {
        m_picture = QImage();
        update();
    }
}

void OnboardingShadow::paint(QPainter *painter)
{
    const qreal inset = margin();
    const QRectF shape = boundingRect().adjusted(inset, inset, -inset, -inset);
    // An item no larger than twice the margin has no rectangle and paints nothing.
    if (shape.isEmpty())
        return;
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    if (m_picture.isNull() || !qFuzzyCompare(m_picture.devicePixelRatio(), scale))
        m_picture = render(scale);

    QPainterPath outside;
    // With odd-even filling the rounded rectangle cuts a hole in the bounds, so the clip leaves
    // the card's own area unpainted.
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(boundingRect());
    outside.addRoundedRect(shape, m_cornerRadius, m_cornerRadius);
    painter->save();
    painter->setClipPath(outside);
    painter->drawImage(boundingRect(), m_picture);
    painter->restore();
}

QImage OnboardingShadow::render(qreal scale) const
{
    // Sizes are in device pixels, rounded up so the image covers the whole item.
    const qsizetype width = qCeil(this->width() * scale);
    const qsizetype height = qCeil(this->height() * scale);
    if (width <= 0 || height <= 0)
        return {};
    const qreal inset = margin();

    // The rectangle's coverage, where the shadow falls.
    QImage shape(int(width), int(height), QImage::Format_Alpha8);
    shape.fill(0);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        // The rectangle sits where the card is, moved down by the offset.
        const QRectF rect(inset, inset + m_offsetY, this->width() - 2 * inset, this->height() - 2 * inset);
        painter.drawRoundedRect(rect, m_cornerRadius, m_cornerRadius);
    }
    std::vector<float> alpha(std::size_t(width * height));
    for (qsizetype y = 0; y < height; ++y) {
        const uchar *line = shape.constScanLine(int(y));
        for (qsizetype x = 0; x < width; ++x)
            alpha[std::size_t(y * width + x)] = line[x] / 255.0f;
    }
    // The blur's standard deviation is half the radius, converted to device pixels.
    gaussianBlur(alpha, width, height, m_shadowRadius / 2 * scale);

    QImage picture(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    const QRgb base = m_color.rgba();
    for (qsizetype y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(int(y)));
        for (qsizetype x = 0; x < width; ++x) {
            // Coverage is clamped into 0 to 1 before it scales the colour's own alpha.
            const float coverage = std::clamp(alpha[std::size_t(y * width + x)], 0.0f, 1.0f);
            const int a = qRound(qAlpha(base) * coverage);
            // The image format is premultiplied, so each pixel is premultiplied once its alpha is
            // set.
            line[x] = qPremultiply(qRgba(qRed(base), qGreen(base), qBlue(base), a));
        }
    }
    // Marking the image as device-pixel sized lets drawImage map it onto the item in points, and
    // lets paint tell when the ratio changed.
    picture.setDevicePixelRatio(scale);
    return picture;
}

} // namespace ostrel
