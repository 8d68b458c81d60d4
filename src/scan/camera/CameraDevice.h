#pragma once

#include <QObject>
#include <QString>

namespace ostrel {

/// One source of camera frames as CameraController drives it: the machine's camera, or a stand-in (a picture, a
/// folder of pictures, a video). It writes its frames into the video sink it was made with and offers what the
/// hardware may have: a torch, a zoom range and near focus. The defaults describe a source that has none of
/// them, as a stand-in or most webcams.
///
/// This is the seam tests use to give the controller a device with or without a torch, zoom or focus, or one that
/// fails. Every call happens on the main thread.
class CameraDevice : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Starts; started() follows once frames come (maybe before this returns), or failed().
    virtual void start() = 0;
    /// Stops: no frame is written into the sink after this returns.
    virtual void stop() = 0;

    /// Whether the device has a torch that can be switched.
    [[nodiscard]] virtual bool hasTorch() const { return false; }
    /// The torch as the device has it now.
    [[nodiscard]] virtual bool isTorchOn() const { return false; }
    /// Asks the device to switch the torch; false when it could not. isTorchOn() tells the outcome either way.
    virtual bool setTorchOn(bool on)
    {
        Q_UNUSED(on)
        return false;
    }

    /// The zoom factors the device supports; a range of one value (1, 1) when it cannot zoom.
    [[nodiscard]] virtual qreal minimumZoom() const { return 1.0; }
    [[nodiscard]] virtual qreal maximumZoom() const { return 1.0; }
    /// Sets a factor within the range; false with a description in error when the device did not take it.
    virtual bool setZoom(qreal factor, QString *error)
    {
        Q_UNUSED(factor)
        if (error)
            *error = QStringLiteral("zoom is not supported");
        return false;
    }

    /// Whether the device can restrict its auto-focus to near objects (a printed label held close).
    [[nodiscard]] virtual bool supportsNearFocus() const { return false; }
    /// Restricts auto-focus to near objects (true) or lets it range freely (false); false when refused.
    virtual bool setNearFocus(bool nearFocus)
    {
        Q_UNUSED(nearFocus)
        return false;
    }

signals:
    /// Frames are coming.
    void started();
    /// The device cannot deliver frames (any more); description says why, for the log.
    void failed(const QString &description);
    /// The device's torch changed, whoever switched it.
    void torchChanged();
};

} // namespace ostrel
