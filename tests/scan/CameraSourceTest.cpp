/*
 * Checks that CameraSource::fromSetting turns a configured text into the kind of frame source it
 * names and the path it keeps. Files are first made in a temporary folder, so the image, video and
 * folder cases point at things that exist and the missing case at one that does not.
 */
#include "scan/camera/CameraSource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(CameraSourceTest, ConfiguredValueNamesTheFrameSource)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    // The files stay empty, so only the name tells an image from a video; "walk.MP4" shows that an
    // upper-case extension still counts as a video.
    for (const char *name : {"code.png", "walk.MP4"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    using Kind = CameraSource::Kind;
    // The folder case expects the trailing slash to be gone from the path, and a missing file
    // keeps its path while its kind says it is missing.
    const struct
    {
        QString value;
        Kind kind;
        QString path;
    } cases[] = {
        {QString(), Kind::Device, QString()},
        {QStringLiteral("   "), Kind::Device, QString()},
        {QStringLiteral("Simulated"), Kind::Simulated, QString()},
        {dir.filePath(QStringLiteral("code.png")), Kind::Image, dir.filePath(QStringLiteral("code.png"))},
        {dir.filePath(QStringLiteral("walk.MP4")), Kind::Video, dir.filePath(QStringLiteral("walk.MP4"))},
        {folder.path() + QStringLiteral("/"), Kind::Folder, folder.path()},
        {dir.filePath(QStringLiteral("gone.png")), Kind::Missing, dir.filePath(QStringLiteral("gone.png"))},
    };
    for (const auto &c : cases) {
        const CameraSource source = CameraSource::fromSetting(c.value);
        EXPECT_EQ(source.kind, c.kind) << c.value.toStdString();
        EXPECT_EQ(source.path, c.path) << c.value.toStdString();
    }
}

} // namespace
} // namespace ostrel
