#pragma once

#include "data/GradientColor.h"

#include <QColor>

namespace ostrel {

/// The scan tab's own colours, by theme. They differ from the detail screens' text colour: the scan tab draws
/// white on the dark Black and Blue gradients and black on White, Purple and Yellow.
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
