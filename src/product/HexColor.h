#pragma once

#include <QColor>
#include <QString>

namespace ostrel {

/// The sRGB colour written in `text` as 3 (RGB), 6 (RRGGBB) or 8 (AARRGGBB) hexadecimal digits, with or
/// without a leading "#" or a "0x" prefix. Anything that is not a letter, mark or number is trimmed from
/// both ends first; the length that picks the form is counted in user-perceived characters of what
/// remains, while the value comes from the hexadecimal digits it starts with. Never fails: any other
/// length gives an almost invisible, almost black colour (red and green 1/255, blue 0, opacity 1/255).
[[nodiscard]] QColor hexColor(const QString &text);

} // namespace ostrel
