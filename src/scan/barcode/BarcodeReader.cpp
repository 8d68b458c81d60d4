#include "scan/barcode/BarcodeReader.h"

// Without it ZXing 1.4 returns text as std::wstring and says so at every include.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace ostrel {

namespace {

// How the reader looks, cheapest first; it stops at the first code.
//
// ZXing reads the bars, but the black and white picture it reads them from is made here (see Thresholds).
// ZXing's own line reader thresholds each row against the histogram of the whole row after sharpening it:
// the clutter beside a code pulls that threshold off, and on a slightly blurred code two rows then agree on
// bars of the wrong widths, which can spell another code with a valid check digit (a close-up photo in the
// tests did). A wrong product is worse than no read, so the frame never goes to ZXing as it is.
//
// 1. The frame, made black and white. The thresholds are found on the half-size plane: a quarter of the
//    work for the same answer.
// 2. The half-size plane (each pixel the mean of four, which halves the noise) made black and white the
//    same way: a large code blurred over several pixels sharpens up at half size.
// 3. The frame turned by 45 degrees. A line reader needs a scan line that crosses the whole symbol, which
//    rows and columns no longer do once a code lies more than about 25 degrees off either axis; with the
//    diagonals every angle is covered.
// Each is read along its rows and along its columns.
//
// A 1920x1080 frame without a code goes through all three in about 7 ms on one core when it comes as
// luminance, 9 ms as 32-bit pixels (ScanBench); a frame may take 30. The frame reader works on the newest
// frame only, so a slower machine reads fewer frames rather than falling behind.

ZXing::ImageView viewOf(const QImage &plane)
{
    return {plane.constBits(), plane.width(), plane.height(), ZXing::ImageFormat::Lum,
        static_cast<int>(plane.bytesPerLine())};
}

/// The EAN-13 or EAN-8 code ZXing reads in a black and white plane, turned by degrees (a multiple of 90).
std::optional<QString> decode(const QImage &plane, int degrees)
{
    ZXing::DecodeHints hints;
    // One symbol, no turns and no downscaling inside ZXing: asked for more, ZXing 1.4 merges its results
    // and its merge asserts on linear symbols read on several lines, which aborts the program.
    hints.setFormats(ZXing::BarcodeFormat::EAN13 | ZXing::BarcodeFormat::EAN8)
        .setTryHarder(true)
        .setTryRotate(false)
        .setTryDownscale(false)
        .setBinarizer(ZXing::Binarizer::FixedThreshold)
        .setMaxNumberOfSymbols(1);
    const ZXing::Result result = ZXing::ReadBarcode(viewOf(plane).rotated(degrees), hints);
    if (!result.isValid())
        return std::nullopt;
    QString text = QString::fromStdString(result.text());
    // The check digit is verified by ZXing; the form keeps anything but a product code out of a lookup.
    if (!isProductCode(text))
        return std::nullopt;
    return text;
}

/// The code in a black and white plane, along its rows or its columns. A line is read both ways, so a
/// quarter turn either way will do; it is 270 degrees because ZXing 1.4's fixed threshold misreads the
/// pixel order of a view turned by 90.
std::optional<QString> decode(const QImage &plane)
{
    if (auto code = decode(plane, 0))
        return code;
    return decode(plane, 270);
}

/// Half the size, each pixel the mean of the four it covers.
QImage halved(const QImage &plane)
{
    const int width = plane.width() / 2;
    const int height = plane.height() / 2;
    QImage half(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        const uchar *upper = plane.constScanLine(2 * y);
        const uchar *lower = plane.constScanLine(2 * y + 1);
        uchar *out = half.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const int sum = upper[2 * x] + upper[2 * x + 1] + lower[2 * x] + lower[2 * x + 1];
            out[x] = static_cast<uchar>((sum + 2) / 4);
        }
    }
    return half;
}

/// Where a plane turns from light to dark, block by block: halfway between the darkest and the lightest
/// pixel around the block. The midpoint, not the mean: a mean follows how much of its window is bars, and so
/// moves the edges of bars a module or two wide, which turns a code into another code with a valid check
/// digit as readily as into nothing.
class Thresholds
{
public:
    /// Blocks of blockSide pixels of plane; each looks reach blocks around itself.
    explicit Thresholds(const QImage &plane)
        : m_columns((plane.width() + blockSide - 1) / blockSide)
        , m_rows((plane.height() + blockSide - 1) / blockSide)
        , m_values(static_cast<std::size_t>(m_columns) * m_rows)
    {
        const int width = plane.width();
        const int height = plane.height();
        std::vector<uchar> darkest(m_values.size());
        std::vector<uchar> lightest(m_values.size());
        // Down the rows of a band of blocks first, pixel column by pixel column (which vectorises), then
        // across each block's columns once per band.
        std::vector<uchar> columnLow(width);
        std::vector<uchar> columnHigh(width);
        uchar *low = columnLow.data();
        uchar *high = columnHigh.data();
        for (int row = 0; row < m_rows; ++row) {
            std::fill(columnLow.begin(), columnLow.end(), uchar(255));
            std::fill(columnHigh.begin(), columnHigh.end(), uchar(0));
            for (int y = row * blockSide; y < std::min(height, (row + 1) * blockSide); ++y) {
                const uchar *in = plane.constScanLine(y);
                for (int x = 0; x < width; ++x) {
                    low[x] = std::min(low[x], in[x]);
                    high[x] = std::max(high[x], in[x]);
                }
            }
            for (int column = 0; column < m_columns; ++column) {
                const auto begin = static_cast<std::ptrdiff_t>(column) * blockSide;
                const auto end = std::min<std::ptrdiff_t>(width, begin + blockSide);
                const std::size_t block = static_cast<std::size_t>(row) * m_columns + column;
                darkest[block] = *std::min_element(columnLow.begin() + begin, columnLow.begin() + end);
                lightest[block] = *std::max_element(columnHigh.begin() + begin, columnHigh.begin() + end);
            }
        }
        for (int row = 0; row < m_rows; ++row) {
            for (int column = 0; column < m_columns; ++column) {
                int low = 255;
                int high = 0;
                for (int r = std::max(0, row - reach); r <= std::min(m_rows - 1, row + reach); ++r) {
                    for (int c = std::max(0, column - reach); c <= std::min(m_columns - 1, column + reach); ++c) {
                        low = std::min<int>(low, darkest[static_cast<std::size_t>(r) * m_columns + c]);
                        high = std::max<int>(high, lightest[static_cast<std::size_t>(r) * m_columns + c]);
                    }
                }
                // An even surface (paper, the quiet zone) is all light, whatever its noise.
                m_values[static_cast<std::size_t>(row) * m_columns + column]
                    = high - low < minContrast ? 0 : static_cast<uchar>((low + high + 1) / 2);
            }
        }
    }

    /// Black (0) where a pixel is darker than its block's threshold, white (255) elsewhere. The plane may be
    /// the one the thresholds were made from, or one scale times its size.
    [[nodiscard]] QImage apply(const QImage &plane, int scale) const
    {
        QImage out(plane.size(), QImage::Format_Grayscale8);
        const int width = plane.width();
        const int height = plane.height();
        const int side = blockSide * scale;
        for (int y = 0; y < height; ++y) {
            const uchar *in = plane.constScanLine(y);
            const uchar *threshold
                = m_values.data() + static_cast<std::size_t>(std::min(y / side, m_rows - 1)) * m_columns;
            uchar *row = out.scanLine(y);
            for (int column = 0; column < m_columns; ++column) {
                const int end = column + 1 == m_columns ? width : std::min(width, (column + 1) * side);
                const uchar t = threshold[column];
                for (int x = column * side; x < end; ++x)
                    row[x] = in[x] < t ? 0 : 255;
            }
        }
        return out;
    }

private:
    /// 8 pixels and 2 blocks either way: a 40-pixel square, wide enough to hold a black and a white bar of
    /// any code the plane can show, small enough for light to be even across it.
    static constexpr int blockSide = 8;
    static constexpr int reach = 2;
    /// Less range than this is noise on an even surface: a dim photo's noise spans about 20 grey levels.
    static constexpr int minContrast = 32;

    int m_columns;
    int m_rows;
    std::vector<uchar> m_values;
};

/// Rec. 601 luminance of pixels whose red, green and blue are bytes at those offsets, step bytes apart.
template <int Red, int Green, int Blue, int Step>
QImage lumaOfBytes(const QImage &frame)
{
    QImage out(frame.size(), QImage::Format_Grayscale8);
    const int width = frame.width();
    const int height = frame.height();
    for (int y = 0; y < height; ++y) {
        const uchar *in = frame.constScanLine(y);
        uchar *row = out.scanLine(y);
        for (int x = 0; x < width; ++x, in += Step)
            row[x] = static_cast<uchar>((306 * in[Red] + 601 * in[Green] + 117 * in[Blue] + 512) >> 10);
    }
    return out;
}

/// The luminance of a frame as a Grayscale8 plane: the frame itself (shared, not copied) when it is one
/// already. The formats cameras and image files give are converted here with the integer weights of
/// Rec. 601: QImage's own conversion goes through colour-space arithmetic that takes longer than the
/// whole search.
QImage luminanceOf(const QImage &frame)
{
    constexpr bool littleEndian = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    switch (frame.format()) {
    case QImage::Format_Grayscale8:
        return frame;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        // 0xAARRGGBB words.
        return littleEndian ? lumaOfBytes<2, 1, 0, 4>(frame) : lumaOfBytes<1, 2, 3, 4>(frame);
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return lumaOfBytes<0, 1, 2, 4>(frame);
    case QImage::Format_RGB888:
        return lumaOfBytes<0, 1, 2, 3>(frame);
    case QImage::Format_BGR888:
        return lumaOfBytes<2, 1, 0, 3>(frame);
    default:
        return frame.convertToFormat(QImage::Format_Grayscale8);
    }
}

/// The plane turned by 45 degrees onto a square canvas that holds all of it, at 1/sqrt(2) of its scale, the
/// corners outside it white, as a quiet zone is. Canvas point (u, v) is plane point (u + v - h, v - u + h)
/// for h half the plane's height: every canvas point falls on a plane pixel, so the turn needs no
/// interpolation, which would ripple the edges of narrow bars into teeth that a line reader takes for
/// bars of their own, or worse, for other digits.
QImage turnedByEighth(const QImage &plane)
{
    const int width = plane.width();
    const int height = plane.height();
    const int shift = height / 2;
    const int side = (width + height) / 2 + 1;
    QImage out(side, side, QImage::Format_Grayscale8);
    const uchar *pixels = plane.constBits();
    const qsizetype stride = plane.bytesPerLine();
    for (int v = 0; v < side; ++v) {
        uchar *row = out.scanLine(v);
        // Along a canvas row x grows and y falls by one a step: the plane points inside form one run.
        const int firstU = std::max({0, shift - v, v + shift - (height - 1)});
        const int lastU = std::min({side - 1, width - 1 + shift - v, v + shift});
        std::fill(row, row + side, uchar(255));
        if (firstU > lastU)
            continue;
        // Each step right on the canvas is a step right and one up on the plane.
        const uchar *in = pixels + (v - firstU + shift) * stride + (firstU + v - shift);
        for (int u = firstU; u <= lastU; ++u, in += 1 - stride)
            row[u] = *in;
    }
    return out;
}

} // namespace

std::optional<QString> readBarcode(const QImage &frame, const std::stop_token &stop)
{
    if (frame.isNull() || stop.stop_requested())
        return std::nullopt;
    const QImage luminance = luminanceOf(frame);
    if (luminance.width() < 2 || luminance.height() < 2)
        return std::nullopt;

    const QImage half = halved(luminance);
    const Thresholds halfThresholds(half);
    const std::function<QImage()> looks[] = {
        [&] { return halfThresholds.apply(luminance, 2); },
        [&] { return halfThresholds.apply(half, 1); },
        [&] {
            const QImage diagonal = turnedByEighth(luminance);
            return Thresholds(diagonal).apply(diagonal, 1);
        },
    };
    for (const auto &look : looks) {
        // A read no longer wanted (the camera stopped or goes away) ends at the next look: one look takes a few
        // milliseconds, and the camera's end waits for it on the main thread.
        if (stop.stop_requested())
            return std::nullopt;
        if (auto code = decode(look()))
            return code;
    }
    return std::nullopt;
}

bool isProductCode(QStringView text)
{
    if (text.size() != 8 && text.size() != 13)
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace ostrel
