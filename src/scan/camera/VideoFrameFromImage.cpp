#include "scan/camera/VideoFrameFromImage.h"

#include <QVideoFrameFormat>

#include <algorithm>
#include <cstring>

namespace ostrel {

QVideoFrame videoFrameFromImage(const QImage &image)
{
    if (image.isNull())
        return {};
    // 32-bit pixels with alpha have a video pixel format of their own on every platform, and any picture
    // converts to them without loss of what a scanner looks at.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    const auto pixelFormat = QVideoFrameFormat::pixelFormatFromImageFormat(pixels.format());
    QVideoFrame frame(QVideoFrameFormat(pixels.size(), pixelFormat));
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    const int lineBytes = std::min<int>(int(pixels.bytesPerLine()), frame.bytesPerLine(0));
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0), pixels.constScanLine(y), size_t(lineBytes));
    frame.unmap();
    return frame;
}

} // namespace ostrel
