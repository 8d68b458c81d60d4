#pragma once

#include "data/GradientColor.h"

#include <QColor>

namespace ostrel {

/// The scan tab's own colours, by theme: the theme's text colour, and a tint of it for the toolbar's capsule
/// that is stronger on the dark theme, where white needs more presence than black on a light one.
struct ScanTabColors
{
    /// The title, the toolbar label and the empty history's title.
    QColor text;
    /// The fill of the toolbar's scan capsule.
    QColor tintFill;
    /// The outline of the toolbar's scan capsule.
    QColor tintStroke;
};

[[nodiscard]] ScanTabColors scanTabColors(GradientColor theme);

} // namespace ostrel
