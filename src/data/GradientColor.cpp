#include "data/GradientColor.h"

#include "platform/ColourContrast.h"
#include "platform/Theme.h"

namespace ostrel {

QString rawValue(GradientColor color)
{
    switch (color) {
    case GradientColor::White:
        return QStringLiteral("White");
    case GradientColor::Blue:
        return QStringLiteral("Blue");
    case GradientColor::Purple:
        return QStringLiteral("Purple");
    case GradientColor::Yellow:
        return QStringLiteral("Yellow");
    case GradientColor::Black:
        return QStringLiteral("Black");
    }
    return QStringLiteral("White");
}

std::optional<GradientColor> gradientColorFromRawValue(const QString &raw)
{
    for (const GradientColor color : allGradientColors) {
        if (rawValue(color) == raw)
            return color;
    }
    return std::nullopt;
}

GradientColor gradientColorFromStored(const std::optional<QString> &stored)
{
    if (!stored)
        return GradientColor::Black;
    return gradientColorFromRawValue(*stored).value_or(GradientColor::White);
}

std::pair<QColor, QColor> gradientColors(GradientColor color)
{
    switch (color) {
    case GradientColor::White:
        return {Theme::white(), Theme::white()};
    case GradientColor::Blue:
        return {Theme::red(), Theme::blue()};
    case GradientColor::Purple:
        return {Theme::purple(), Theme::pink()};
    case GradientColor::Yellow:
        return {Theme::yellow(), Theme::orange()};
    case GradientColor::Black:
        return {Theme::black(), Theme::black()};
    }
    return {Theme::white(), Theme::white()};
}

QColor gradientMiddle(GradientColor color)
{
    const auto [top, bottom] = gradientColors(color);
    return mixInLinearLight(top, bottom, 0.5);
}

QColor textColor(GradientColor color)
{
    return isDarkTheme(color) ? Theme::white() : Theme::black();
}

bool isDarkTheme(GradientColor color)
{
    return color == GradientColor::Black;
}

} // namespace ostrel
