/*
 * Writes huge magnitudes as a mantissa with one decimal and a superscript power of ten. The
 * exponent comes from floor(log10); the mantissa is rounded to tenths and renormalised when
 * rounding reaches 10.
 */
#include "product/HugeNumber.h"

#include <cmath>
#include <cstdlib>

namespace ostrel {

namespace {

// The power of ten of a huge number: never negative.
QString superscript(int exponent)
{
    // Indexed by the decimal digit's value.
    static constexpr char16_t digits[] = {
        u'\u2070', u'\u00B9', u'\u00B2', u'\u00B3', u'\u2074', u'\u2075', u'\u2076', u'\u2077', u'\u2078', u'\u2079'};
    QString text;
    for (const QChar digit : QString::number(std::abs(exponent)))
        text.append(QChar(digits[digit.digitValue()]));
    return text;
}

} // namespace

std::optional<QString> hugeNumberText(double value, const QLocale &locale)
{
    if (!std::isfinite(value) || std::abs(value) < hugeNumberThreshold)
        return std::nullopt;
    int exponent = static_cast<int>(std::floor(std::log10(std::abs(value))));
    // 123456 gives exponent 5; 1.23456 × 10 = 12.3456 rounds to 12, so the mantissa is 1.2.
    double mantissa = std::round(value / std::pow(10.0, exponent) * 10) / 10;
    // 9.96 rounds up to the next power of ten.
    if (std::abs(mantissa) >= 10) {
        mantissa /= 10;
        ++exponent;
    }
    // 99600: the mantissa 9.96 rounds to 10, becomes 1.0 with exponent 5, and is whole, so the
    // text is "1×10⁵".
    const bool whole = mantissa == std::trunc(mantissa);
    return locale.toString(mantissa, 'f', whole ? 0 : 1) + QChar(u'\u00D7') + QStringLiteral("10")
        + superscript(exponent);
}

} // namespace ostrel
