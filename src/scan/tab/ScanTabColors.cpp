#include "scan/tab/ScanTabColors.h"

namespace ostrel {

ScanTabColors scanTabColors(GradientColor theme)
{
    const bool dark = isDarkTheme(theme);
    const QColor base = textColor(theme);
    // On a dark gradient white needs more presence than black on a light one.
    QColor fill = base;
    fill.setAlphaF(dark ? 0.14F : 0.08F);
    QColor stroke = base;
    stroke.setAlphaF(dark ? 0.18F : 0.12F);
    return {base, fill, stroke};
}

} // namespace ostrel
