/*
 * Checks three things about DesktopShare, with notices collected through the ShareTarget::notice
 * signal. It saves a shared picture as a PNG in the given folder and sends a notice that names the
 * file. It saves into the system temporary folder when the given folder cannot be made. It neither
 * saves nor notifies for an empty image.
 */
#include "platform/DesktopShare.h"

#include "platform/Localisation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace ostrel {
namespace {

QImage picture()
{
    // The saved file is read back and compared against this 39 x 84 size.
    QImage image(39, 84, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    return image;
}

TEST(DesktopShareTest, SavesAPngAndSaysWhere)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Kept alive for the whole test, so notices are built from the English tables.
    const Localisation english(QStringLiteral("en"));
    // The Pictures subfolder does not exist before the first share.
    DesktopShare share(folder.filePath(QStringLiteral("Pictures")));
    QStringList notices;
    QObject::connect(&share, &ShareTarget::notice, [&notices](const QString &text) { notices.append(text); });

    share.sharePicture(picture());
    share.sharePicture(picture());

    const QStringList saved = QDir(folder.filePath(QStringLiteral("Pictures"))).entryList({QStringLiteral("*.png")});
    // Two shares within one second keep both pictures.
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(QImage(share.lastFile()).size(), QSize(39, 84));
    ASSERT_EQ(notices.size(), 2);
    // The notice must carry the path in native separators, which means backslashes on Windows.
    EXPECT_TRUE(notices.last().contains(QDir::toNativeSeparators(share.lastFile()))) << notices.last().toStdString();
}

TEST(DesktopShareTest, FallsBackToTheTemporaryFolder)
{
    // A file where the Pictures folder should be: the folder cannot be made, the picture still lands.
    QTemporaryDir folder;
    const QString blocked = folder.filePath(QStringLiteral("Pictures"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    DesktopShare share(blocked);
    share.sharePicture(picture());
    ASSERT_FALSE(share.lastFile().isEmpty());
    EXPECT_EQ(QFileInfo(share.lastFile()).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    // The file lands outside the QTemporaryDir, so that folder's clean-up would not remove it.
    QFile::remove(share.lastFile());
}

TEST(DesktopShareTest, AnEmptyPictureIsIgnored)
{
    QTemporaryDir folder;
    DesktopShare share(folder.path());
    int notices = 0;
    QObject::connect(&share, &ShareTarget::notice, [&notices] { ++notices; });
    share.sharePicture(QImage());
    EXPECT_EQ(notices, 0);
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("*.png")}).isEmpty());
}

} // namespace
} // namespace ostrel
