#include "platform/BuildInfo.h"

// Written by the build: OSTREL_BUILD_ID.
#include "BuildId.h"

namespace ostrel {

QString buildIdentifier()
{
    return QStringLiteral(OSTREL_BUILD_ID);
}

} // namespace ostrel
