#include "scan/history/VerdictChip.h"

#include "platform/ColourContrast.h"
#include "platform/Localisation.h"
#include "platform/Theme.h"

#include <algorithm>

namespace ostrel {

namespace {

// `fill` as it may come out on screen at worst for a label's contrast. Qt Quick draws each layer (the theme's
// gradient, the card, the chip) in 8 bits a channel, and what one layer loses in rounding shows through the layers
// above it: a fill may come out up to two steps darker than computed. On a light fill that costs about 0.05 of the
// ratio, enough to bring a shade found at 4.5:1 just under it (4.49:1 measured on a chip of the Purple theme).
QColor drawnAtWorst(const QColor &fill)
{
    constexpr float twoSteps = 2.0F / 255.0F;
    const QColor rgb = fill.toRgb();
    // Dark text on a light fill suffers when the fill darkens, light text on a dark one when it lightens.
    const bool light = contrastRatio(rgb, Qt::black) >= contrastRatio(rgb, Qt::white);
    const auto shift
        = [light](float channel) { return std::clamp(light ? channel - twoSteps : channel + twoSteps, 0.0F, 1.0F); };
    return QColor::fromRgbF(shift(rgb.redF()), shift(rgb.greenF()), shift(rgb.blueF()));
}

} // namespace

QColor chipFill(const QColor &color, double tintOpacity)
{
    QColor fill = color;
    fill.setAlphaF(float(tintOpacity));
    return fill;
}

QColor chipLabelColor(const QColor &color, double tintOpacity, const QList<QColor> &cards)
{
    constexpr double bodyTextContrast = 4.5;
    const QColor fill = chipFill(color, tintOpacity);
    // The chips' fills are light: each card can only deepen the shade further, so the shade that reads on the
    // last reads on all of them.
    QColor label = color;
    for (const QColor &card : cards)
        label = readableShade(label, drawnAtWorst(composite(fill, card)), bodyTextContrast);
    return label;
}

VerdictChip historyVerdictChip(VeganVerdict::Status status, bool hasAlcohol)
{
    if (status == VeganVerdict::Status::nonVegan || hasAlcohol)
        return {QStringLiteral("non_vegan"), QStringLiteral("xmark.circle.fill"), Theme::red()};
    switch (status) {
    case VeganVerdict::Status::mayContain:
        return {QStringLiteral("may_contain"), QStringLiteral("exclamationmark.triangle.fill"), Theme::orange()};
    case VeganVerdict::Status::vegan:
        return {QStringLiteral("vegan"), QStringLiteral("checkmark.circle.fill"), Theme::green()};
    case VeganVerdict::Status::unknown:
    case VeganVerdict::Status::nonVegan:
        break;
    }
    return {QStringLiteral("no_info"), QStringLiteral("questionmark.circle.fill"), Theme::gray()};
}

VerdictChip shoppingListStatusChip(VeganVerdict::Status status)
{
    switch (status) {
    case VeganVerdict::Status::vegan:
        return {QStringLiteral("status_vegan"), QStringLiteral("checkmark.circle.fill"), Theme::green()};
    case VeganVerdict::Status::nonVegan:
        return {QStringLiteral("status_non_vegan"), QStringLiteral("xmark.circle.fill"), Theme::red()};
    case VeganVerdict::Status::mayContain:
        return {QStringLiteral("status_may_contain"), QStringLiteral("exclamationmark.triangle.fill"), Theme::orange()};
    case VeganVerdict::Status::unknown:
        break;
    }
    return {QStringLiteral("status_unknown"), QStringLiteral("questionmark.circle.fill"), Theme::gray()};
}

VerdictChip shoppingListAlertChip(qsizetype alertCount)
{
    if (alertCount <= 0)
        return {
            Localisation::text("recommendation_no_alerts"), QStringLiteral("checkmark.shield.fill"), Theme::green()};
    // The format takes the count as a text, so a translation may not treat it as a plural number.
    return {Localisation::format("shopping_list_alerts_count_format", {QString::number(alertCount)}),
        QStringLiteral("exclamationmark.triangle.fill"), Theme::orange()};
}

} // namespace ostrel
