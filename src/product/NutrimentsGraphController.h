#pragma once

#include "product/NutritionSectionController.h"

#include <QColor>
#include <QString>
#include <QVariantList>

#include <optional>

namespace ostrel {

/// The chart mode of the detail screen's nutrition section: a donut of the shares of sugar, fat and
/// protein with the energy in its centre, a legend of the gram values, and the badge summary.
///
/// (The base class is named with its namespace because Qt 6.4's type registrar does not resolve an
/// unqualified one, and QML tooling would then not know the inherited properties.)
class NutrimentsGraphController : public ostrel::NutritionSectionController
{
    Q_OBJECT
    QML_ELEMENT

    /// Width offered to the donut and legend, in points.
    Q_PROPERTY(qreal offeredWidth READ offeredWidth WRITE setOfferedWidth NOTIFY arrangementChanged)
    /// Width the donut element wants (with its padding), in points.
    Q_PROPERTY(qreal chartWidth READ chartWidth WRITE setChartWidth NOTIFY arrangementChanged)
    /// Width the legend wants, in points.
    Q_PROPERTY(qreal legendWidth READ legendWidth WRITE setLegendWidth NOTIFY arrangementChanged)

    /// Whether the ring is drawn; false draws the empty gray circle (nothing to share out).
    Q_PROPERTY(bool showsDonut READ showsDonut NOTIFY nutrimentsChanged)
    /// The ring's slices, sugar, fat, protein, drawn in this order (later on top): each { color,
    /// startAngle, sweepAngle (degrees, clockwise from the right), percent (whole number), showsLabel,
    /// labelX, labelY (the label's centre as a fraction of the outer radius from the centre) }.
    Q_PROPERTY(QVariantList slices READ slices NOTIFY nutrimentsChanged)
    /// Text in the centre: the energy with one decimal and " kcal"; "0 kcal" without nutrient values.
    Q_PROPERTY(QString centreText READ centreText NOTIFY nutrimentsChanged)
    /// Legend rows: each { color, labelKey (localisation key), valueText ("%.1f g", or "0 g" without
    /// nutrient values) }.
    Q_PROPERTY(QVariantList legendRows READ legendRows NOTIFY nutrimentsChanged)
    /// Colour of the centre text and the legend: the theme's text colour.
    Q_PROPERTY(QColor textColor READ textColor NOTIFY themeChanged)
    /// True: the legend stands beside the donut; false: below it (the pair does not fit side by side).
    Q_PROPERTY(bool sideBySide READ sideBySide NOTIFY arrangementChanged)

public:
    /// Angle in degrees added to each slice per index.
    static constexpr double gapSize = 12;
    /// Horizontal space, in points, between the donut and the legend beside it: the default spacing plus
    /// the legend's leading padding.
    static constexpr double sideBySideSpacing = 8 + 20;

    explicit NutrimentsGraphController(QObject *parent = nullptr);

    [[nodiscard]] qreal offeredWidth() const { return m_offeredWidth; }
    void setOfferedWidth(qreal width);
    [[nodiscard]] qreal chartWidth() const { return m_chartWidth; }
    void setChartWidth(qreal width);
    [[nodiscard]] qreal legendWidth() const { return m_legendWidth; }
    void setLegendWidth(qreal width);

    [[nodiscard]] bool showsDonut() const;
    [[nodiscard]] QVariantList slices() const;
    [[nodiscard]] QString centreText() const;
    [[nodiscard]] QVariantList legendRows() const;
    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] bool sideBySide() const;

    /// "%.1f" of the value ("." as separator), a huge value in its short form (hugeNumberText), or "N/A" when
    /// it is not finite.
    [[nodiscard]] static QString oneDecimal(double value);
    /// The centre text for an energy value; no value (not given, or no nutrient record) or one that is not
    /// finite reads "N/A".
    [[nodiscard]] static QString centreTextFor(std::optional<double> energyKcal);
    /// A legend value; no value (not given) or one that is not finite reads "N/A".
    [[nodiscard]] static QString legendValueFor(std::optional<double> grams);
    /// Whether a donut and a legend of these widths fit side by side in `offeredWidth`.
    [[nodiscard]] static bool fitsSideBySide(qreal chartWidth, qreal legendWidth, qreal offeredWidth);

signals:
    void arrangementChanged();

private:
    qreal m_offeredWidth = 0;
    qreal m_chartWidth = 0;
    qreal m_legendWidth = 0;
};

} // namespace ostrel
