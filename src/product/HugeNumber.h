#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace ostrel {

/// From this magnitude on, a nutrient value is shown in the short scientific form: no food holds 10,000 kcal
/// or 10,000 g per 100 g, so only a broken or hostile answer gets there, and its digits would run out of a
/// nutrient tile and over the chart's ring.
inline constexpr double hugeNumberThreshold = 10000;

/// A value of hugeNumberThreshold or more, either sign, in the short form "1.2×10¹²": the leading digits with
/// one fraction digit (none when it is 0) in the locale's decimal sign, and the power of ten in superscript
/// digits. Nothing for a smaller value, infinity or NaN, which keep their own form.
[[nodiscard]] std::optional<QString> hugeNumberText(double value, const QLocale &locale = QLocale::c());

} // namespace ostrel
