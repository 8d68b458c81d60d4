#pragma once

#include <QList>

namespace ostrel {

/// The geometry of the nutrition chart's donut: shares of sugar, fat and protein, the angles of their
/// slices and the percentages written on them.
///
/// Angles are in degrees, 0 pointing right and growing clockwise on screen. Each slice is widened by the
/// gap angle times its index, added rather than subtracted, so consecutive slices touch and the last one
/// runs past a full turn over the first: three slices cover 396 degrees with a gap of 12. That overlap is
/// how the chart is meant to look.
class DonutChart
{
public:
    /// One slice of the ring.
    struct Slice
    {
        double startAngle = 0; ///< where the slice begins
        double endAngle = 0; ///< where it ends (greater than startAngle unless the share is 0 and the gap 0)
        double middleAngle = 0; ///< halfway between them: where the percentage sits
        int percent = 0; ///< the share in whole percent, truncated, 0 to 100
        bool hasLabel = false; ///< false when the share is not a finite number
    };

    /// The shares of the three amounts in their sum. Amounts below 0 or not finite count as 0; when nothing
    /// is left (the sum is not positive) the result is empty and the chart draws its empty circle.
    [[nodiscard]] static QList<double> shares(double sugars, double fat, double proteins);
    /// The slices for `values` (any non-negative weights; shares sum to 1) with `gapSize` degrees added per
    /// index. Empty when the values do not add up to a positive finite total.
    [[nodiscard]] static QList<Slice> slices(const QList<double> &values, double gapSize);
    /// A share as the whole percent written on its slice: truncated toward zero and kept within 0 to 100.
    [[nodiscard]] static int labelPercent(double share);
};

} // namespace ostrel
