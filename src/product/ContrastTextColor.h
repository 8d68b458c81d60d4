#pragma once

#include "data/GradientColor.h"

#include <QColor>

namespace ostrel {

/// Text drawn straight on the theme by the nutrition sections, the region of registration and the compare
/// screens: white on Black and Blue, black on White, Purple and Yellow. It differs from textColor() on Blue,
/// Purple and Yellow; each section uses the one its design names.
[[nodiscard]] QColor contrastTextColor(GradientColor color);

} // namespace ostrel
