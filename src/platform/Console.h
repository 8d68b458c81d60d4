#pragma once

#include <QString>

namespace ostrel {

/// The one sink for the system's fixed English console lines.
class Console
{
public:
    static void line(const QString &text);
};

} // namespace ostrel
