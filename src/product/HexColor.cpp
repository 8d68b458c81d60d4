#include "product/HexColor.h"

#include <QStringView>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ostrel {

namespace {

bool isAlphanumeric(char32_t c)
{
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

// Drops every code point that is not a letter, mark or number from both ends.
QString trimmedToAlphanumerics(const QString &text)
{
    const QList<uint> scalars = QStringView(text).toUcs4();
    qsizetype first = 0;
    qsizetype last = scalars.size();
    while (first < last && !isAlphanumeric(scalars.at(first)))
        ++first;
    while (last > first && !isAlphanumeric(scalars.at(last - 1)))
        --last;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(scalars.constData()) + first, last - first);
}

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The hexadecimal number the text starts with (an optional "0x" or "0X", then ASCII hex digits up to the
// first other character); 0 when there is none. Saturates instead of wrapping on overflow.
std::uint64_t leadingHexValue(QStringView text)
{
    if (text.size() > 2 && text.at(0) == u'0' && (text.at(1) == u'x' || text.at(1) == u'X')
        && hexDigitValue(text.at(2)) >= 0)
        text = text.mid(2);
    std::uint64_t value = 0;
    constexpr std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() >> 4;
    for (const QChar c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            break;
        value = value > limit ? std::numeric_limits<std::uint64_t>::max() : (value << 4) | std::uint64_t(digit);
    }
    return value;
}

qsizetype characterCount(const QString &text)
{
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (boundaries.toNextBoundary() > 0)
        ++count;
    return count;
}

QColor fromChannels(std::uint64_t alpha, std::uint64_t red, std::uint64_t green, std::uint64_t blue)
{
    // The digits a length admits never exceed 255 per channel; the clamp only keeps QColor valid.
    const auto unit
        = [](std::uint64_t channel) { return static_cast<float>(std::min<std::uint64_t>(channel, 255)) / 255.0F; };
    return QColor::fromRgbF(unit(red), unit(green), unit(blue), unit(alpha));
}

} // namespace

QColor hexColor(const QString &text)
{
    const QString trimmed = trimmedToAlphanumerics(text);
    const std::uint64_t v = leadingHexValue(trimmed);
    // The form follows the trimmed length even when the digits stop early ("12zzzz" is six long and
    // gives blue 0x12): the digits read land in the lowest channels.
    switch (characterCount(trimmed)) {
    case 3:
        return fromChannels(255, (v >> 8) * 17, ((v >> 4) & 15) * 17, (v & 15) * 17);
    case 6:
        return fromChannels(255, v >> 16, (v >> 8) & 255, v & 255);
    case 8:
        return fromChannels(v >> 24, (v >> 16) & 255, (v >> 8) & 255, v & 255);
    default:
        return fromChannels(1, 1, 1, 0);
    }
}

} // namespace ostrel
