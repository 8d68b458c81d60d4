/*
 * Supplies the chart mode of the nutrition section to QML: a donut of sugar, fat and protein
 * shares with label positions, the energy text for its centre, three legend rows, and whether the
 * legend fits beside the donut. The product and theme come from NutritionSectionController, and
 * every nutrient-based property is recomputed from the current product each time it is read. The
 * three width setters store what layout reports and emit arrangementChanged only on a real change,
 * which re-evaluates sideBySide. The static formatters and fitsSideBySide hold the rules without
 * touching any product, so they work without an instance.
 */
#include "product/NutrimentsGraphController.h"

#include "data/Nutriments.h"
#include "data/Product.h"
#include "platform/Theme.h"
#include "product/DonutChart.h"
#include "product/HugeNumber.h"
#include "product/NutrientBadges.h"
#include "product/ThemeWatcher.h"

#include <cmath>
#include <numbers>

namespace ostrel {

namespace {

// Sugar, fat, protein: the slices' colours by index and the legend's dots.
QColor sliceColor(qsizetype index)
{
    // Index 0 is red, 1 yellow and 2 blue, and the modulo wraps any further index (4 gives
    // yellow). legendRows calls this with the same indices, so the legend's dots use the same
    // colours as the slices.
    switch (index % 3) {
    case 0:
        return Theme::red();
    case 1:
        return Theme::yellow();
    default:
        return Theme::blue();
    }
}

// The labels sit halfway between the inner radius (0.6) and the outer one.
constexpr double labelRadius = 0.8;

// A null product and a product without a nutrient record both give nullopt, so callers treat a
// missing record like a value that is not given.
std::optional<double> amount(const Product *product, Nutriments::Value value)
{
    const Nutriments *nutriments = product ? product->nutriments() : nullptr;
    return nutriments ? nutriments->givenValue(value) : std::nullopt;
}

} // namespace

NutrimentsGraphController::NutrimentsGraphController(QObject *parent)
    : NutritionSectionController(parent)
{ }

void NutrimentsGraphController::setOfferedWidth(qreal width)
{
    // The relative comparison means an equal width reported again emits nothing, so bindings on
    // sideBySide are not woken for no change.
    if (qFuzzyCompare(m_offeredWidth, width))
        return;
    m_offeredWidth = width;
    emit arrangementChanged();
}

void NutrimentsGraphController::setChartWidth(qreal width)
{
    if (qFuzzyCompare(m_chartWidth, width))
        return;
    m_chartWidth = width;
    emit arrangementChanged();
}

void NutrimentsGraphController::setLegendWidth(qreal width)
{
    if (qFuzzyCompare(m_legendWidth, width))
        return;
    m_legendWidth = width;
    emit arrangementChanged();
}

bool NutrimentsGraphController::showsDonut() const
{
    // Builds the full slice list and tests only whether it is empty, so the ring shows exactly
    // when DonutChart::slices gives at least one slice for these amounts.
    return !slices().isEmpty();
}

QVariantList NutrimentsGraphController::slices() const
{
    // An amount that is not given counts as 0 grams when the shares are worked out.
    const NutrientAmounts amounts = NutrientAmounts::of(product());
    const QList<DonutChart::Slice> slices = DonutChart::slices(
        DonutChart::shares(amounts.sugars.value_or(0), amounts.fat.value_or(0), amounts.proteins.value_or(0)), gapSize);
    QVariantList result;
    for (qsizetype i = 0; i < slices.size(); ++i) {
        const DonutChart::Slice &slice = slices.at(i);
        // The slice's middle angle is converted from degrees to radians for cos and sin: 90 gives
        // pi/2, so labelX is 0.8 × cos = 0 and labelY is 0.8 × sin = 0.8.
        const double middle = slice.middleAngle * std::numbers::pi / 180;
        result.append(
            QVariantMap {{QStringLiteral("color"), sliceColor(i)}, {QStringLiteral("startAngle"), slice.startAngle},
                {QStringLiteral("sweepAngle"), slice.endAngle - slice.startAngle},
                {QStringLiteral("percent"), slice.percent}, {QStringLiteral("showsLabel"), slice.hasLabel},
                {QStringLiteral("labelX"), labelRadius * std::cos(middle)},
                {QStringLiteral("labelY"), labelRadius * std::sin(middle)}});
    }
    return result;
}

QString NutrimentsGraphController::centreText() const
{
    // The energy comes from the kcal value through amount(), so a missing product or nutrient
    // record reaches centreTextFor as no value.
    return centreTextFor(amount(product(), Nutriments::Value::energy_kcal));
}

QVariantList NutrimentsGraphController::legendRows() const
{
    const Product *product = this->product();
    struct Row
    {
        const char *labelKey;
        Nutriments::Value value;
    };
    // The order here is sugar, fat, protein, matching the colour indices 0, 1 and 2 that
    // sliceColor gives the slices.
    const Row rows[] = {
        {"sugar_nutriments", Nutriments::Value::sugars},
        {"fat_nutriments", Nutriments::Value::fat},
        {"protein_nutriments", Nutriments::Value::proteins},
    };
    QVariantList result;
    // std::ssize gives a signed count, so it compares cleanly with the qsizetype index.
    for (qsizetype i = 0; i < std::ssize(rows); ++i) {
        result.append(QVariantMap {{QStringLiteral("color"), sliceColor(i)},
            {QStringLiteral("labelKey"), QString::fromLatin1(rows[i].labelKey)},
            {QStringLiteral("valueText"), legendValueFor(amount(product, rows[i].value))}});
    }
    return result;
}

QColor NutrimentsGraphController::textColor() const
{
    return ostrel::textColor(theme().selectedColor());
}

bool NutrimentsGraphController::sideBySide() const
{
    // Uses the last widths that layout reported. All three start at 0, so before any report 0 + 28
    // + 0 <= 0 is false and the legend goes below.
    return fitsSideBySide(m_chartWidth, m_legendWidth, m_offeredWidth);
}

QString NutrimentsGraphController::oneDecimal(double value)
{
    // NaN and infinities are caught before hugeNumberText sees them.
    if (!std::isfinite(value))
        return QStringLiteral("N/A");
    // The short huge form takes precedence; otherwise a value such as 12.345 becomes "12.3".
    if (std::optional<QString> huge = hugeNumberText(value))
        return *huge;
    return QString::asprintf("%.1f", value);
}

QString NutrimentsGraphController::centreTextFor(std::optional<double> energyKcal)
{
    // A value the product does not give is no 0.
    if (!energyKcal || !std::isfinite(*energyKcal))
        return QStringLiteral("N/A");
    // For example, 250 becomes "250.0 kcal".
    return oneDecimal(*energyKcal) + QStringLiteral(" kcal");
}

QString NutrimentsGraphController::legendValueFor(std::optional<double> grams)
{
    if (!grams || !std::isfinite(*grams))
        return QStringLiteral("N/A");
    return oneDecimal(*grams) + QStringLiteral(" g");
}

bool NutrimentsGraphController::fitsSideBySide(qreal chartWidth, qreal legendWidth, qreal offeredWidth)
{
    // Equality still fits. With a chart width of 150 and a legend width of 120 the pair needs 150
    // + 28 + 120 = 298, so an offered width of 298 fits and 297 does not.
    return chartWidth + sideBySideSpacing + legendWidth <= offeredWidth;
}

} // namespace ostrel
