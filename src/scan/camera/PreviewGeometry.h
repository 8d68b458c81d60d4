#pragma once

#include "scan/camera/PreviewMapping.h"

#include <QObject>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// PreviewMapping for a camera preview in QML: the preview feeds it the frame size, its own size and its fill
/// mode, and draws boxes found in frames where toPreview() says.
class PreviewGeometry : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// Width and height in pixels of the camera's frames (CameraController.frameSize).
    Q_PROPERTY(QSize frameSize READ frameSize WRITE setFrameSize NOTIFY geometryChanged)
    /// Width and height of the preview item, in points.
    Q_PROPERTY(QSizeF previewSize READ previewSize WRITE setPreviewSize NOTIFY geometryChanged)
    /// The preview's VideoOutput.fillMode (a Qt::AspectRatioMode); cropping to fill unless set.
    Q_PROPERTY(int fillMode READ fillMode WRITE setFillMode NOTIFY geometryChanged)
    /// Where the whole frame is drawn, in preview coordinates (beyond the preview's edges when cropped).
    Q_PROPERTY(QRectF drawnFrameRect READ drawnFrameRect NOTIFY geometryChanged)
    /// The part of the frame that the preview shows, in normalised frame coordinates (0 to 1, origin top left).
    Q_PROPERTY(QRectF visibleFrameRect READ visibleFrameRect NOTIFY geometryChanged)

public:
    explicit PreviewGeometry(QObject *parent = nullptr);

    [[nodiscard]] QSize frameSize() const { return m_frameSize; }
    void setFrameSize(const QSize &size);
    [[nodiscard]] QSizeF previewSize() const { return m_previewSize; }
    void setPreviewSize(const QSizeF &size);
    [[nodiscard]] int fillMode() const { return m_fillMode; }
    void setFillMode(int mode);
    [[nodiscard]] QRectF drawnFrameRect() const { return m_mapping.drawnFrameRect(); }
    [[nodiscard]] QRectF visibleFrameRect() const { return m_mapping.visibleFrameRect(); }

    /// A box in normalised frame coordinates, in preview coordinates; empty before the first frame.
    Q_INVOKABLE QRectF toPreview(const QRectF &normalised) const { return m_mapping.toPreview(normalised); }
    /// A rectangle of the preview in normalised frame coordinates; empty before the first frame.
    Q_INVOKABLE QRectF toFrame(const QRectF &previewRect) const { return m_mapping.toFrame(previewRect); }

signals:
    void geometryChanged();

private:
    void update();

    QSize m_frameSize;
    QSizeF m_previewSize;
    int m_fillMode = Qt::KeepAspectRatioByExpanding;
    PreviewMapping m_mapping;
};

} // namespace ostrel
