/*
 * Blurs a float coverage map in place with three box-blur passes, each run along every row and
 * then every column. One helper slides a window sum along a strided line, and a single scratch
 * buffer is reused for all lines and passes.
 */
#include "platform/AlphaBlur.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// One pass of a running-sum box blur of the given half-width over one line of values.
void boxBlurLine(std::vector<float> &values, qsizetype offset, qsizetype stride, qsizetype count, int halfWidth,
    std::vector<float> &scratch)
{
    scratch.resize(static_cast<std::size_t>(count));
    const float width = static_cast<float>(2 * halfWidth + 1);
    float sum = 0;
    const auto at = [&](qsizetype i) {
        return i < 0 || i >= count ? 0.0F : values[static_cast<std::size_t>(offset + i * stride)];
    };
    // Primes the window sum for index 0; positions outside the line read as 0.
    for (qsizetype i = -halfWidth; i <= halfWidth; ++i)
        sum += at(i);
    for (qsizetype i = 0; i < count; ++i) {
        scratch[static_cast<std::size_t>(i)] = sum / width;
        sum += at(i + halfWidth + 1) - at(i - halfWidth);
    }
    // Results wait in scratch because the sliding sum still reads the unblurred values around each
    // index.
    for (qsizetype i = 0; i < count; ++i)
        values[static_cast<std::size_t>(offset + i * stride)] = scratch[static_cast<std::size_t>(i)];
}

} // namespace

void gaussianBlur(std::vector<float> &alpha, qsizetype width, qsizetype height, qreal sigma)
{
    // Box size for the requested sigma: sigma 2 gives (sqrt(17) - 1) / 2 ≈ 1.56, rounded to 2, so
    // boxes of 5 values. The half-width never drops below 1.
    const int halfWidth = std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    std::vector<float> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (qsizetype y = 0; y < height; ++y)
            boxBlurLine(alpha, y * width, 1, width, halfWidth, scratch);
        for (qsizetype x = 0; x < width; ++x)
            boxBlurLine(alpha, x, width, height, halfWidth, scratch);
    }
}

} // namespace ostrel
