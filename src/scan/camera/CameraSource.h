#pragma once

#include <QString>

namespace ostrel {

/// Where camera frames come from, as configured under "camera/source" (OSTREL_CAMERA_SOURCE).
///
/// Empty means the machine's camera. A path to a picture, a folder of pictures or a video makes that the
/// camera: its frames go through the same path as a real camera's, so tests, demos and machines without a
/// camera scan real pictures. "simulated" is a developer's convenience that pretends a fixed code was read.
struct CameraSource
{
    enum class Kind
    {
        Device, ///< the machine's camera
        Image, ///< one picture, shown as a still camera
        Folder, ///< the pictures of a folder, in name order, one after another
        Video, ///< a video file, played in a loop
        Simulated, ///< no frames; the scanner reports a fixed code
        Missing, ///< a configured path that does not exist or cannot be read: the scanner says so
    };

    Kind kind = Kind::Device;
    QString path; ///< the file or folder for Image, Folder, Video and Missing

    /// Reads the configured value. A file is a video when its name ends in a video suffix (mp4, mkv, webm,
    /// avi, mov, m4v, ogv), otherwise a picture.
    [[nodiscard]] static CameraSource fromSetting(const QString &value);

    friend bool operator==(const CameraSource &, const CameraSource &) = default;
};

} // namespace ostrel
