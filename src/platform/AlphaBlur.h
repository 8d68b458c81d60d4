#pragma once

#include <QtGlobal>

#include <vector>

namespace ostrel {

/// Blurs a coverage map of width x height values (row by row) in place with an approximate Gaussian of
/// standard deviation sigma, in pixels: three running-sum box blurs in each direction. Outside the map counts
/// as empty. Qt Quick 6.4 has no blur effect (MultiEffect arrives in 6.5); the soft shadows are painted with
/// this.
void gaussianBlur(std::vector<float> &alpha, qsizetype width, qsizetype height, qreal sigma);

} // namespace ostrel
