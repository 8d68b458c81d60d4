#include "platform/PathInTheWay.h"

#include <QDir>
#include <QFileInfo>

namespace ostrel {

QString pathInTheWay(const QString &filePath)
{
    QString path = QFileInfo(filePath).absolutePath();
    // QFileInfo::exists() is false for a dangling link: it is walked past as missing, like the folder it names.
    while (!QFileInfo::exists(path)) {
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            break;
        path = parent;
    }
    return QDir::cleanPath(path);
}

} // namespace ostrel
