/*
 * Turns stored picture bytes into a data URL tagged with the format the image reader detects.
 */
#include "scan/StoredPicture.h"

#include <QBuffer>
#include <QImageReader>

namespace ostrel {

QString storedPictureSource(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // Both checks read only the header; bytes with no known format or size give an empty string.
    if (!reader.canRead() || !reader.size().isValid())
        return {};
    return QStringLiteral("data:image/%1;base64,%2")
        .arg(QString::fromLatin1(reader.format()), QString::fromLatin1(bytes.toBase64()));
}

} // namespace ostrel
