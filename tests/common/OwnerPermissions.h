#pragma once

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace ostrel::test {

/// Gives every entry below `folder` back its owner's permissions, so that a test that took them away to
/// make a file or folder unwritable leaves something its temporary folder can remove.
inline void giveBackOwnerPermissions(const QString &folder)
{
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        QFile::setPermissions(entry,
            QFile::ReadOwner | QFile::WriteOwner | (QFileInfo(entry).isDir() ? QFile::ExeOwner : QFile::Permissions()));
    }
}

} // namespace ostrel::test
