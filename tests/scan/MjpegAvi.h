/*
 * Builds a complete Motion-JPEG AVI in memory from a list of images: a RIFF file holding a header
 * list with one main header and one video stream, a movie list with one JPEG chunk per frame, and
 * an index of those chunks. Small lambdas write little-endian integers and wrap data into chunks
 * and lists. The file is assembled inside out, so each outer chunk's size is known from bytes
 * already made. The frame size is taken from the first image alone.
 */
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QtEndian>

namespace ostrel::test {

/// A Motion-JPEG AVI file of the given frames (all of one size), written by hand: every frame is a JPEG picture
/// Qt can make itself, so a test needs no video encoder to get a video to play.
inline QByteArray mjpegAvi(const QList<QImage> &frames, int framesPerSecond)
{
    const auto u32 = [](QByteArray &to, quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        to.append(bytes, 4);
    };
    const auto u16 = [](QByteArray &to, quint16 value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        to.append(bytes, 2);
    };
    // Every chunk is its four-character id, the data size as 32 bits, then the data, padded with
    // one zero byte to an even length. The size field leaves the pad out, so 5 bytes of data give
    // a 14-byte chunk that still says 5.
    const auto chunk = [&](const char *id, const QByteArray &data) {
        QByteArray out(id, 4);
        u32(out, quint32(data.size()));
        out += data;
        if (data.size() % 2)
            out.append('\0');
        return out;
    };
    const auto list
        = [&](const char *type, const QByteArray &data) { return chunk("LIST", QByteArray(type, 4) + data); };

    const QSize size = frames.isEmpty() ? QSize() : frames.first().size();
    const auto width = quint32(size.width());
    const auto height = quint32(size.height());
    const auto count = quint32(frames.size());

    QByteArray mainHeader;
    // The first value is the time per frame in microseconds: at 25 frames per second, 1000000 / 25
    // = 40000.
    for (quint32 value : {quint32(1000000 / framesPerSecond), 0u, 0u, 0x10u /* has index */, count, 0u, 1u, 0u, width,
             height, 0u, 0u, 0u, 0u})
        u32(mainHeader, value);

    QByteArray streamHeader("vidsMJPG", 8);
    for (quint32 value : {0u, 0u, 0u, 1u, quint32(framesPerSecond), 0u, count, 0u, 0xffffffffu, 0u})
        u32(streamHeader, value);
    for (quint16 value : {quint16(0), quint16(0), quint16(width), quint16(height)})
        u16(streamHeader, value);

    QByteArray format; // BITMAPINFOHEADER
    u32(format, 40);
    u32(format, width);
    u32(format, height);
    u16(format, 1);
    u16(format, 24);
    format += "MJPG";
    // Image size at 24 bits per pixel: a 4 by 2 frame gives 4 * 2 * 3 = 24 bytes.
    for (quint32 value : {width * height * 3, 0u, 0u, 0u, 0u})
        u32(format, value);

    QByteArray movie;
    QByteArray index;
    for (const QImage &frame : frames) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        frame.save(&buffer, "JPG", 95);
        index += "00dc";
        u32(index, 0x10); // key frame
        // Offsets count from the start of the movi list's four-byte type, which comes before the
        // frame chunks, so the first frame sits at 4. It is taken before this chunk is appended,
        // so it points where the chunk begins.
        u32(index, quint32(4 + movie.size()));
        // The JPEG's own length, without the chunk header or pad byte.
        u32(index, quint32(jpeg.size()));
        movie += chunk("00dc", jpeg);
    }

    const QByteArray headers
        = list("hdrl", chunk("avih", mainHeader) + list("strl", chunk("strh", streamHeader) + chunk("strf", format)));
    return chunk("RIFF", QByteArray("AVI ", 4) + headers + list("movi", movie) + chunk("idx1", index));
}

} // namespace ostrel::test
