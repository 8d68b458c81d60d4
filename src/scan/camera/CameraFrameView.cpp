/*
 * Draws the newest camera frame as a textured image node. onFrame keeps the frame from the item's
 * own sink, marks it changed and asks for a redraw. updatePaintNode converts it to an image once,
 * rebuilds the texture, and uses PreviewMapping with the fill mode to place the picture. A size or
 * fill-mode change only places the same texture again.
 */
#include "scan/camera/CameraFrameView.h"

#include "scan/camera/ImageFromVideoFrame.h"
#include "scan/camera/PreviewMapping.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

namespace ostrel {

CameraFrameView::CameraFrameView(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, &CameraFrameView::onFrame);
}

CameraFrameView::~CameraFrameView() = default;

void CameraFrameView::setFillMode(int mode)
{
    if (m_fillMode == mode)
        return;
    m_fillMode = mode;
    emit fillModeChanged();
    update();
}

void CameraFrameView::onFrame(const QVideoFrame &frame)
{
    const bool had = m_frame.isValid();
    m_frame = frame;
    m_frameChanged = true;
    update();
    // Emitted only when validity flips, so a stream of valid frames sends it once, on the first.
    if (had != m_frame.isValid())
        emit hasFrameChanged();
}

void CameraFrameView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only the size matters: the mapping depends on the item's size, not its position.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode *CameraFrameView::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData * /*data*/)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (!m_frame.isValid() || width() <= 0 || height() <= 0) {
        // The frame goes with the picture: a stopped camera keeps no frame.
        m_frameChanged = false;
        delete node;
        return nullptr;
    }
    // A node deleted earlier for an invalid frame is rebuilt here even if no new frame came.
    if (m_frameChanged || !node) {
        m_frameChanged = false;
        const QImage image = imageFromVideoFrame(m_frame);
        // A frame that cannot be read clears the picture until the next frame arrives.
        if (image.isNull()) {
            delete node;
            return nullptr;
        }
        if (!node) {
            node = window()->createImageNode();
            // Owning the texture means the one replaced on the next frame is freed with it.
            node->setOwnsTexture(true);
            node->setFiltering(QSGTexture::Linear);
        }
        node->setTexture(window()->createTextureFromImage(image));
    }
    const QSizeF textureSize = node->texture()->textureSize();
    const PreviewMapping mapping(textureSize, size(), static_cast<Qt::AspectRatioMode>(m_fillMode));
    // Only what lies on the item is drawn: the overhang of a cropped frame is cut from the texture, not clipped.
    const QRectF shown = mapping.drawnFrameRect().intersected(boundingRect());
    const QRectF source = mapping.toFrame(shown);
    node->setRect(shown);
    // The frame rectangle is in fractions, scaled here to texels: 0.25 of a 640-wide texture
    // starts at 160.
    node->setSourceRect(QRectF(source.x() * textureSize.width(), source.y() * textureSize.height(),
        source.width() * textureSize.width(), source.height() * textureSize.height()));
    return node;
}

} // namespace ostrel
