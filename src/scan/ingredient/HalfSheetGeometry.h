#pragma once

#include <QSizeF>

namespace ostrel {

/// Where the half sheet of the ingredient-scan screen lies in the area it is given, up and down.
struct HalfSheetGeometry
{
    /// The sheet's width and height, in points: the area's width, and its height times the fraction.
    QSizeF size;
    /// The sheet's centre from the left of the area, in points.
    qreal centreX = 0;
    /// The sheet's centre from the top of the area while up: its bottom edge on the area's bottom.
    qreal centreYUp = 0;
    /// The sheet's centre from the top of the area while down: the whole sheet just below the area.
    qreal centreYDown = 0;

    /// The top edge from the top of the area, up or down.
    [[nodiscard]] qreal top(bool up) const { return (up ? centreYUp : centreYDown) - size.height() / 2; }

    friend bool operator==(const HalfSheetGeometry &, const HalfSheetGeometry &) = default;
};

/// The geometry of a sheet heightFraction (0 to 1) of available high. A fraction outside 0 to 1 is clamped:
/// the sheet never grows taller than its area nor below nothing.
[[nodiscard]] HalfSheetGeometry halfSheetGeometry(const QSizeF &available, qreal heightFraction);

} // namespace ostrel
