/*
 * Derives the sheet's size and both centres from the area and the fraction.
 */
#include "scan/ingredient/HalfSheetGeometry.h"

#include <algorithm>

namespace ostrel {

HalfSheetGeometry halfSheetGeometry(const QSizeF &available, qreal heightFraction)
{
    const qreal width = std::max<qreal>(available.width(), 0);
    const qreal areaHeight = std::max<qreal>(available.height(), 0);
    const qreal height = areaHeight * std::clamp<qreal>(heightFraction, 0, 1);
    // Height 400 at 0.5 gives 200: centres 300 up and 500 down, so tops 200 and 400.
    return {
        QSizeF(width, height),
        width * 0.5,
        areaHeight - height * 0.5,
        areaHeight + height * 0.5,
    };
}

} // namespace ostrel
