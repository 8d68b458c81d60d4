#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace ostrel::test {

/// `image` as the bytes of a PNG file, as a stand-in server sends it.
inline QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

/// A small, valid PNG file (a green rectangle) for the image downloads the
/// lookup tests serve.
inline QByteArray pngBytes(int width = 4, int height = 4)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::green);
    return pngBytes(image);
}

/// A PNG file padded after its end to exactly `size` bytes: image readers
/// stop at the end marker, so it still decodes, but it weighs what a test of
/// the size limit needs.
inline QByteArray paddedPngBytes(qsizetype size)
{
    QByteArray bytes = pngBytes();
    bytes.append(size - bytes.size(), '\0');
    return bytes;
}

} // namespace ostrel::test
