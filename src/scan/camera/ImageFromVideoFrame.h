#pragma once

#include <QImage>
#include <QVideoFrame>

namespace ostrel {

/// The frame as a picture, turned and mirrored as the camera says it is meant to be seen: what
/// QVideoFrame::toImage() gives, without what toImage() costs in memory. toImage() converts into a new
/// picture and keeps it inside the frame for as long as the frame lives, so every frame that is held (by a
/// sink, a preview, a frame waiting for a worker, a still camera) holds its pixels twice.
///
/// A frame whose pixels QImage can read as they are (32-bit RGB, 8-bit grey) and that needs no turning is not
/// copied at all: the picture reads the frame's own memory and keeps the frame mapped while it lives. Turned
/// frames are copied once, turned. Other formats (YUV from a camera) go through toImage(). A null picture for
/// a frame that is invalid or cannot be read. Callable from any thread, on different frames at once.
[[nodiscard]] QImage imageFromVideoFrame(const QVideoFrame &frame);

} // namespace ostrel
