#pragma once

#include "data/GradientColor.h"
#include "product/NutritionSectionController.h"

#include <QColor>
#include <QLocale>
#include <QString>
#include <QVariantList>

#include <optional>

namespace ostrel {

/// The nutrition card of the detail screen: four tiles (energy, sugar, fat, protein per 100 g), the
/// supply-chain card when the product says where it is made or sold, and the badge summary.
///
/// (The base class is named with its namespace because Qt 6.4's type registrar does not resolve an
/// unqualified one, and QML tooling would then not know the inherited properties.)
class NutrimentsController : public ostrel::NutritionSectionController
{
    Q_OBJECT
    QML_ELEMENT

    /// Width of the tile row as laid out, in points.
    Q_PROPERTY(qreal rowWidth READ rowWidth WRITE setRowWidth NOTIFY rowWidthChanged)

    /// The four tiles, energy first: each { key, image (asset name), labelKey (localisation key),
    /// value (ready text with its unit, or "N/A") }.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY nutrimentsChanged)
    /// Width of one tile in points: a quarter of the row after its three gaps of 8, never negative.
    Q_PROPERTY(qreal tileWidth READ tileWidth NOTIFY rowWidthChanged)
    /// Colour of the tiles' texts (tileTextColor).
    Q_PROPERTY(QColor textColor READ textColor NOTIFY themeChanged)
    /// Whether a tile's backdrop is the dark blur (White theme) rather than the light one.
    Q_PROPERTY(bool tileBlurIsDark READ tileBlurIsDark NOTIFY themeChanged)
    /// Opacity of a tile's backdrop: 0.1 on the White theme, 0.7 on the others.
    Q_PROPERTY(qreal tileBlurOpacity READ tileBlurOpacity NOTIFY themeChanged)
    /// Whether the supply-chain card shows: manufacturing places, purchase places and stores are all
    /// present and at least one is not empty (blanks count as text).
    Q_PROPERTY(bool showsSupplyChain READ showsSupplyChain NOTIFY productChanged)

public:
    explicit NutrimentsController(QObject *parent = nullptr);

    [[nodiscard]] qreal rowWidth() const { return m_rowWidth; }
    void setRowWidth(qreal width);

    [[nodiscard]] QVariantList tiles() const;
    [[nodiscard]] qreal tileWidth() const { return tileWidthFor(m_rowWidth); }
    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] bool tileBlurIsDark() const;
    [[nodiscard]] qreal tileBlurOpacity() const;
    [[nodiscard]] bool showsSupplyChain() const;

    /// A tile's backdrop drawn over `background`: the dark blur's veil at 0.1 on the White theme, the light
    /// blur's at 0.7 on the others (BlurBackground).
    [[nodiscard]] static QColor tileColor(GradientColor theme, const QColor &background);
    /// The colour of the tiles' texts under `theme`: the theme's text colour (white on the Black theme, black on
    /// the others) where it reads at 4.5:1 on the tile over every part of the theme's gradient, else black or
    /// white, whichever reads better there. The Black theme's light tile is mid-grey over black, where white
    /// read at 3.3:1.
    [[nodiscard]] static QColor tileTextColor(GradientColor theme);

    /// A value in the locale's decimal style: one fraction digit when it is not a whole number, none when
    /// it is, at most `maximumFractionDigits`, ties rounded to even on the decimal digits. Absent stays
    /// absent; a value that is not finite reads "N/A", never "nan" or "inf"; a huge one reads in its short form
    /// (hugeNumberText), so that it fits a tile.
    [[nodiscard]] static std::optional<QString> formattedNutrientValue(
        std::optional<double> value, int maximumFractionDigits, const QLocale &locale = QLocale());
    /// A tile's text: the formatted value followed by `unit`, or "N/A" (without a unit) when the value is
    /// absent or not finite.
    [[nodiscard]] static QString tileText(
        std::optional<double> value, int maximumFractionDigits, const QString &unit, const QLocale &locale = QLocale());
    /// Width of one of four tiles in a row `rowWidth` wide.
    [[nodiscard]] static qreal tileWidthFor(qreal rowWidth);
    /// Whether a product with these three texts gets the supply-chain card.
    [[nodiscard]] static bool hasSupplyChain(const std::optional<QString> &manufacturingPlaces,
        const std::optional<QString> &purchasePlaces, const std::optional<QString> &stores);

signals:
    void rowWidthChanged();

private:
    qreal m_rowWidth = 0;
};

} // namespace ostrel
