#pragma once

#include <QImage>

#include <stop_token>

namespace ostrel {

/// Whatever works on camera frames (the barcode reader, the text recogniser), attached to a CameraController.
///
/// processFrame() runs on a worker thread of the camera, never on the main thread. Calls for one consumer never
/// overlap, but successive calls may come on different threads of the camera's pool: state that must stay on one
/// thread (a Tesseract handle) belongs to the consumer object, not to a thread. While a call is running, newer
/// frames do not queue up: only the newest one waits, and it replaces any older one waiting (latest wins), so a
/// consumer slower than the camera always works on a recent picture.
///
/// stop is requested when the camera stops or goes away while the frame is being worked on: give up as soon as
/// you can and report nothing for it. The camera's destruction waits for the call to return, so a consumer that
/// ignores stop only delays it; one that blocks on the main thread would never return. A stop callback runs on
/// the thread that stops the camera (the main thread), under the camera's lock: it must not call the camera.
///
/// Frames come as the camera delivers them (no rotation), in any QImage format; convert to what you need.
class FrameConsumer
{
public:
    virtual ~FrameConsumer() = default;

    virtual void processFrame(const QImage &frame, const std::stop_token &stop) = 0;
};

} // namespace ostrel
