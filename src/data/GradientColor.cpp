#include "data/GradientColor.h"

namespace ostrel {

namespace {

// Qt's standard colour names stand in for the phone's named colours.
QColor named(const char *name)
{
    return QColor::fromString(QLatin1StringView(name));
}

} // namespace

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
        return {named("white"), named("white")};
    case GradientColor::Blue:
        return {named("red"), named("blue")};
    case GradientColor::Purple:
        return {named("purple"), named("pink")};
    case GradientColor::Yellow:
        return {named("yellow"), named("orange")};
    case GradientColor::Black:
        return {named("black"), named("black")};
    }
    return {named("white"), named("white")};
}

QColor textColor(GradientColor color)
{
    return color == GradientColor::White || color == GradientColor::Blue ? named("black") : named("white");
}

} // namespace ostrel
