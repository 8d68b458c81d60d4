#pragma once

#include <QImage>
#include <QVideoFrame>

namespace ostrel {

/// A video frame holding a copy of image, as a camera would deliver it: the still pictures of a camera stand-in
/// go through the same path as a camera's frames. An invalid frame for a null image. (Qt 6.8 has a QVideoFrame
/// constructor for this; Qt 6.4 has none.)
[[nodiscard]] QVideoFrame videoFrameFromImage(const QImage &image);

} // namespace ostrel
