/*
 * Pure geometry for the nutrition donut. shares turns the three raw amounts into fractions of
 * their sum; slices turns any weights into cumulative angles plus a per-index gap; labelPercent
 * gives each slice's printed whole percent.
 */
#include "product/DonutChart.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// NaN, infinities and negative amounts all count as 0.
double countable(double amount)
{
    return std::isfinite(amount) && amount > 0 ? amount : 0;
}

} // namespace

QList<double> DonutChart::shares(double sugars, double fat, double proteins)
{
    const double amounts[] = {countable(sugars), countable(fat), countable(proteins)};
    // Divided by the largest first, so three huge amounts cannot add up to infinity.
    const double largest = *std::max_element(std::begin(amounts), std::end(amounts));
    if (largest <= 0)
        return {};
    double total = 0;
    for (const double amount : amounts)
        total += amount / largest;
    QList<double> result;
    for (const double amount : amounts)
        result.append(amount / largest / total);
    return result;
}

QList<DonutChart::Slice> DonutChart::slices(const QList<double> &values, double gapSize)
{
    double total = 0;
    for (const double value : values)
        total += value;
    // A NaN or infinite sum, or a sum of 0, leaves nothing to draw.
    if (!std::isfinite(total) || total <= 0)
        return {};
    QList<Slice> result;
    double before = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        Slice slice;
        // With shares 0.1, 0.3 and 0.6 and a gap of 12, the slices run 0–48, 48–168 and 168–396.
        slice.startAngle = double(i) * gapSize + before / total * 360;
        before += values.at(i);
        slice.endAngle = double(i + 1) * gapSize + before / total * 360;
        slice.middleAngle = (slice.startAngle + slice.endAngle) / 2;
        slice.hasLabel = std::isfinite(values.at(i));
        slice.percent = labelPercent(values.at(i));
        result.append(slice);
    }
    return result;
}

int DonutChart::labelPercent(double share)
{
    if (!std::isfinite(share))
        return 0;
    // Clamped before the conversion: a share outside 0 to 1 would otherwise convert out of range.
    return static_cast<int>(std::trunc(std::clamp(share * 100, 0.0, 100.0)));
}

} // namespace ostrel
