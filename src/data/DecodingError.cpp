/*
 * Maps the four failure kinds to two fixed texts: missing for an absent key or null value, wrong
 * format for everything else.
 */
#include "data/DecodingError.h"

namespace ostrel {

QString DecodingError::localizedDescription() const
{
    switch (kind) {
    case Kind::keyNotFound:
    case Kind::valueNotFound:
        return QStringLiteral("The data couldn't be read because it is missing.");
    case Kind::dataCorrupted:
    case Kind::typeMismatch:
        break;
    }
    return QStringLiteral("The data couldn't be read because it isn't in the correct format.");
}

} // namespace ostrel
