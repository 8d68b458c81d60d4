#include "scan/camera/ImageFromVideoFrame.h"

#include <QTransform>
#include <QVideoFrameFormat>

namespace ostrel {

namespace {

// Releases the mapping a shared picture reads from, when the picture's last copy goes (on any thread).
void unmapFrame(void *info)
{
    auto *frame = static_cast<QVideoFrame *>(info);
    frame->unmap();
    delete frame;
}

} // namespace

QImage imageFromVideoFrame(const QVideoFrame &frame)
{
    if (!frame.isValid())
        return {};
    const QImage::Format format = QVideoFrameFormat::imageFormatFromPixelFormat(frame.pixelFormat());
    if (format == QImage::Format_Invalid)
        return frame.toImage();

    auto *mapped = new QVideoFrame(frame);
    if (!mapped->map(QVideoFrame::ReadOnly)) {
        delete mapped;
        return {};
    }
    // Read-only: a consumer that writes into its picture gets a copy of its own, never the camera's memory.
    const QImage shared(static_cast<const uchar *>(mapped->bits(0)), mapped->width(), mapped->height(),
        mapped->bytesPerLine(0), format, &unmapFrame, mapped);

    const int angle = int(frame.rotationAngle());
    if (angle == 0 && !frame.mirrored())
        return shared;
    // As toImage() does: turned clockwise first, then mirrored left to right.
    QImage turned = angle != 0 ? shared.transformed(QTransform().rotate(angle)) : shared;
    if (frame.mirrored())
        turned = turned.mirrored(true, false);
    return turned;
}

} // namespace ostrel
