#pragma once

#include <QString>

namespace ostrel {

/// What to name to the user when a file cannot be made at filePath: the folder meant to hold it where that
/// exists, else the nearest path above it that does. That is where the user has to act: a read-only folder
/// in which the missing folders would have been made, or a file standing where a folder should be. Never a
/// folder that does not exist. Absolute; the file's own folder for a relative or empty path's base.
[[nodiscard]] QString pathInTheWay(const QString &filePath);

} // namespace ostrel
