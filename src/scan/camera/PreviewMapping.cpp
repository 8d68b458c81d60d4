/*
 * Scales the frame by the chosen mode and centres it in the preview, then moves rectangles between
 * normalised frame coordinates and preview coordinates as a linear map through that drawn
 * rectangle.
 */
#include "scan/camera/PreviewMapping.h"

namespace ostrel {

PreviewMapping::PreviewMapping(const QSizeF &frameSize, const QSizeF &previewSize, Qt::AspectRatioMode mode)
    : m_preview(previewSize)
{
    if (frameSize.isEmpty() || previewSize.isEmpty())
        return;
    // Example: a 1920x1080 frame in a 400x800 preview, expanding, is drawn about 1422x800 at x ≈
    // -511, cropping equally on both sides.
    const QSizeF drawn = frameSize.scaled(previewSize, mode);
    m_drawn = QRectF(
        QPointF((previewSize.width() - drawn.width()) / 2, (previewSize.height() - drawn.height()) / 2), drawn);
}

bool PreviewMapping::isValid() const
{
    return !m_drawn.isEmpty();
}

QRectF PreviewMapping::toPreview(const QRectF &normalised) const
{
    if (!isValid())
        return {};
    return {m_drawn.x() + normalised.x() * m_drawn.width(), m_drawn.y() + normalised.y() * m_drawn.height(),
        normalised.width() * m_drawn.width(), normalised.height() * m_drawn.height()};
}

QRectF PreviewMapping::toFrame(const QRectF &previewRect) const
{
    if (!isValid())
        return {};
    return {(previewRect.x() - m_drawn.x()) / m_drawn.width(), (previewRect.y() - m_drawn.y()) / m_drawn.height(),
        previewRect.width() / m_drawn.width(), previewRect.height() / m_drawn.height()};
}

QRectF PreviewMapping::visibleFrameRect() const
{
    if (!isValid())
        return {};
    // In that example the preview maps to x 0.36 to 0.64 of the frame; the intersection trims
    // anything beyond the frame, such as the bars of KeepAspectRatio.
    return toFrame(QRectF(QPointF(0, 0), m_preview)).intersected(QRectF(0, 0, 1, 1));
}

} // namespace ostrel
