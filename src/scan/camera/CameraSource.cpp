/*
 * Reads the configured camera source. Blank means the device and "simulated" means a fixed code. A
 * path becomes Missing, Folder, Video or Image.
 */
#include "scan/camera/CameraSource.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace ostrel {

CameraSource CameraSource::fromSetting(const QString &value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return {};
    // Matched after trimming, in any case: " Simulated " also counts.
    if (trimmed.compare(QStringLiteral("simulated"), Qt::CaseInsensitive) == 0)
        return {Kind::Simulated, {}};

    // The absolute path is kept even for Missing, so a relative setting is reported as it
    // resolved.
    const QFileInfo info(QDir::cleanPath(trimmed));
    const QString path = info.absoluteFilePath();
    if (!info.exists() || !info.isReadable())
        return {Kind::Missing, path};
    if (info.isDir())
        return {Kind::Folder, path};
    static const QStringList videoSuffixes {QStringLiteral("mp4"), QStringLiteral("mkv"), QStringLiteral("webm"),
        QStringLiteral("avi"), QStringLiteral("mov"), QStringLiteral("m4v"), QStringLiteral("ogv")};
    // Only the last suffix counts, lowercased: "Clip.MP4" is a Video, and a name without one is an
    // Image.
    if (videoSuffixes.contains(info.suffix().toLower()))
        return {Kind::Video, path};
    return {Kind::Image, path};
}

} // namespace ostrel
