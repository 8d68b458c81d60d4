/*
 * Saves a shared picture as a PNG file, puts it on the clipboard, then reports through notice()
 * where it went. sharePicture() lists candidate folders in order of preference, and
 * saveToFirstWritable() tries them one by one. The path it returns is kept in m_lastFile, which is
 * empty when no folder could take the file.
 */
#include "platform/DesktopShare.h"

#include "platform/Localisation.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

namespace ostrel {

DesktopShare::DesktopShare(const QString &folder, QObject *parent)
    : ShareTarget(parent)
    , m_folder(folder)
{ }

void DesktopShare::sharePicture(const QImage &picture)
{
    // A null image produces no file, no clipboard change and no notice, and m_lastFile keeps its
    // previous value.
    if (picture.isNull())
        return;
    QStringList folders;
    if (!m_folder.isEmpty())
        folders.append(m_folder);
    else
        folders.append(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    // The temporary folder is always the last candidate, after the configured folder or the
    // Pictures folder.
    folders.append(QDir::tempPath());

    m_lastFile = saveToFirstWritable(picture, folders);
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()); app && app->clipboard())
        app->clipboard()->setImage(picture);

    if (m_lastFile.isEmpty())
        emit notice(Localisation::text("share_copied_only"));
    else
        emit notice(Localisation::format("share_saved_to", {QDir::toNativeSeparators(m_lastFile)}));
}

QString DesktopShare::saveToFirstWritable(const QImage &picture, const QStringList &folders) const
{
    // Seconds in the name keep earlier pictures; a second share within the same second gets a counter.
    const QString stem
        = QStringLiteral("Ostrel-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (const QString &folder : folders) {
        if (folder.isEmpty() || !QDir().mkpath(folder))
            continue;
        const QDir dir(folder);
        QString path = dir.filePath(stem + QStringLiteral(".png"));
        // If stem.png already exists, stem-2.png is tried, then stem-3.png, and so on until a name
        // is free.
        for (int n = 2; QFileInfo::exists(path); ++n)
            path = dir.filePath(stem + QStringLiteral("-%1.png").arg(n));
        if (picture.save(path, "PNG"))
            return path;
    }
    return {};
}

} // namespace ostrel
