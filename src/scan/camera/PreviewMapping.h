#pragma once

#include <QRectF>
#include <QSizeF>

namespace ostrel {

/// How a camera frame lies in a preview that draws it scaled and centred, and how rectangles move between the
/// two: boxes found in a frame (a flagged word) are drawn over the preview, and a region marked on the preview
/// (the cut-out of the ingredient scan) is read in the frame.
///
/// Frame rectangles are normalised: 0 to 1 across the frame's width and height, origin at its top left.
/// Preview rectangles are in the preview item's own coordinates. The modes are those of a VideoOutput:
/// Qt::KeepAspectRatioByExpanding fills the preview and crops the frame's overhang (a full-screen camera),
/// Qt::KeepAspectRatio shows the whole frame with bars, Qt::IgnoreAspectRatio stretches it.
class PreviewMapping
{
public:
    PreviewMapping() = default;
    PreviewMapping(const QSizeF &frameSize, const QSizeF &previewSize, Qt::AspectRatioMode mode);

    /// False while either size is empty (no frame yet, or a preview not laid out): every mapping then gives an
    /// empty rectangle.
    [[nodiscard]] bool isValid() const;
    /// Where the whole frame is drawn, in preview coordinates; larger than the preview when cropped.
    [[nodiscard]] QRectF drawnFrameRect() const { return m_drawn; }
    /// A normalised frame rectangle in preview coordinates. Not clipped: with cropping, part of it may lie
    /// outside the preview.
    [[nodiscard]] QRectF toPreview(const QRectF &normalised) const;
    /// A preview rectangle in normalised frame coordinates; not clipped to the frame.
    [[nodiscard]] QRectF toFrame(const QRectF &previewRect) const;
    /// The part of the frame the preview shows, normalised: all of it unless cropped.
    [[nodiscard]] QRectF visibleFrameRect() const;

private:
    QSizeF m_preview;
    QRectF m_drawn;
};

} // namespace ostrel
