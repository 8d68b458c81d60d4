#pragma once

#include <QQuickItem>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// The camera's picture drawn from its frames as images, for windows that Qt Quick draws with its software
/// scene graph. A VideoOutput draws frames with a shader material that only the hardware renderers know
/// (Qt 6.4), so in software it stays black: on every machine without a GPU the user would aim the scanner
/// at nothing. Frames arrive through videoSink, as a VideoOutput's do, and the newest one is drawn when
/// the window next draws; the frames in between are never converted. A frame that is invalid (a stopped
/// camera) clears the picture.
///
/// A frame's pixels are read in place where QImage understands them (see imageFromVideoFrame) and copied
/// once, into the texture: the item holds one frame's texture and the frame it was made from, no more.
class CameraFrameView : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    /// The sink the camera writes its frames to, for CameraController.previewSink.
    Q_PROPERTY(QVideoSink *videoSink READ videoSink CONSTANT)
    /// How the frame fills the item, with a VideoOutput's values (a Qt::AspectRatioMode): cropping the
    /// overhang unless set.
    Q_PROPERTY(int fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    /// Whether a frame is drawn now.
    Q_PROPERTY(bool hasFrame READ hasFrame NOTIFY hasFrameChanged)

public:
    explicit CameraFrameView(QQuickItem *parent = nullptr);
    ~CameraFrameView() override;

    [[nodiscard]] QVideoSink *videoSink() { return &m_sink; }
    [[nodiscard]] int fillMode() const { return m_fillMode; }
    void setFillMode(int mode);
    [[nodiscard]] bool hasFrame() const { return m_frame.isValid(); }

signals:
    void fillModeChanged();
    void hasFrameChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void onFrame(const QVideoFrame &frame);

    QVideoSink m_sink;
    int m_fillMode = Qt::KeepAspectRatioByExpanding;
    // Read by the render thread in updatePaintNode, while the main thread waits for it.
    QVideoFrame m_frame;
    bool m_frameChanged = false;
};

} // namespace ostrel
