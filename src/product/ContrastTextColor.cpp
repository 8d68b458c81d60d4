/*
 * Picks white text for the Black and Blue themes and black for every other one.
 */
#include "product/ContrastTextColor.h"

namespace ostrel {

QColor contrastTextColor(GradientColor color)
{
    switch (color) {
    case GradientColor::Black:
    case GradientColor::Blue:
        return Qt::white;
    case GradientColor::White:
    case GradientColor::Purple:
    case GradientColor::Yellow:
        break;
    }
    return Qt::black;
}

} // namespace ostrel
