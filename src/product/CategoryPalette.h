#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace ostrel {

/// Position in a palette of `count` colours that a text picks: a 31-multiplier hash over its Unicode
/// scalars, so one text always gets the same colour, in every product and on every screen.
/// "abc" hashes to 96354 and picks position 6 of 7. `count` must be positive.
[[nodiscard]] int paletteIndex(const QString &text, int count);

/// The seven category colours (blue, yellow, red, green, purple, pink, orange: the platform's tints) at
/// the given opacity: 0.3 on light themes, 1.0 on the Black theme.
[[nodiscard]] QList<QColor> categoryPalette(double opacity);

/// The category colour of `text`: opaque on the Black theme (`dark`), at opacity 0.3 otherwise.
[[nodiscard]] QColor paletteColor(const QString &text, bool dark);

} // namespace ostrel
