#include "product/CategoryPalette.h"

#include <QStringView>

#include <cstdint>

namespace ostrel {

int paletteIndex(const QString &text, int count)
{
    // The hash is defined as wrapping signed 64-bit arithmetic; signed overflow is undefined in C++, so it
    // runs in unsigned arithmetic (which wraps by definition) and is read back as two's complement.
    std::uint64_t h = 0;
    for (const char32_t scalar : QStringView(text).toUcs4())
        h = h * 31u + static_cast<std::uint64_t>(scalar);
    const auto signedHash = static_cast<std::int64_t>(h);
    const std::int64_t n = count;
    return static_cast<int>(((signedHash % n) + n) % n);
}

QList<QColor> categoryPalette(double opacity)
{
    // The platform's system tints, in the order the hash indexes them.
    static const QList<QColor> tints {
        QColor(0x00, 0x7A, 0xFF), // blue
        QColor(0xFF, 0xCC, 0x00), // yellow
        QColor(0xFF, 0x3B, 0x30), // red
        QColor(0x34, 0xC7, 0x59), // green
        QColor(0xAF, 0x52, 0xDE), // purple
        QColor(0xFF, 0x2D, 0x55), // pink
        QColor(0xFF, 0x95, 0x00), // orange
    };
    QList<QColor> palette;
    palette.reserve(tints.size());
    for (QColor colour : tints) {
        colour.setAlphaF(static_cast<float>(opacity));
        palette.append(colour);
    }
    return palette;
}

QColor paletteColor(const QString &text, bool dark)
{
    const QList<QColor> palette = categoryPalette(dark ? 1.0 : 0.3);
    return palette.at(paletteIndex(text, static_cast<int>(palette.size())));
}

} // namespace ostrel
