/*
 * Builds the nutrition card's tile data from a product's given nutrient values, formats those
 * numbers with decimal half-even rounding, and derives tile backdrops and text colours from the
 * selected theme. The row width is the only state of its own; the tile width is derived from it.
 * The static helpers take everything as arguments, so they can be called without a controller.
 */
#include "product/NutrimentsController.h"

#include "data/Nutriments.h"
#include "data/Product.h"
#include "platform/ColourContrast.h"
#include "platform/Theme.h"
#include "product/HugeNumber.h"
#include "product/NutrientBadges.h"
#include "product/ThemeWatcher.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// tileText compares a formatted value with this text to leave the unit off.
const QString notAvailable = QStringLiteral("N/A");

struct TileDefinition
{
    // Used both as the tile's key and as its image name.
    const char *key;
    const char *labelKey;
    Nutriments::Value value;
    int maximumFractionDigits;
    const char *unit;
};

// Energy first; energy is shown whole and carries no unit (its label says kcal).
constexpr TileDefinition tileDefinitions[] = {
    {"calories", "calories_nutriments", Nutriments::Value::energy_kcal, 0, ""},
    {"sugar", "sugar_nutriments", Nutriments::Value::sugars, 1, " g"},
    {"fat", "fat_nutriments", Nutriments::Value::fat, 1, " g"},
    {"protein", "protein_nutriments", Nutriments::Value::proteins, 1, " g"},
};

// Rounds the shortest decimal form of a non-negative value to `digits` fraction digits, ties to even, as a
// decimal number formatter does: 4.25 gives 4.2 and 4.35 gives 4.4, although neither is exact in binary.
double roundHalfEvenDecimal(double magnitude, int digits)
{
    // The shortest form avoids binary noise: 4.35 prints as "4.35", not as a longer expansion
    // ending in 9s.
    const QString text = QString::number(magnitude, 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(u'.');
    // With no point, or no more fraction digits than wanted, there is nothing to round: "4.2" for
    // one digit returns unchanged.
    if (point < 0 || text.size() - point - 1 <= digits)
        return magnitude;
    QString kept = text.left(point + 1 + digits);
    const QStringView rest = QStringView(text).mid(point + 1 + digits);
    // For 4.25 at one digit, kept is "4.2" and rest is "5", exactly half with an even 2, so it
    // stays 4.2. For 4.35 the 3 is odd, so 0.1 is added, giving 4.4. For 4.251 the rest "51" is
    // above half, giving 4.3.
    const bool aboveHalf = rest.front() > u'5' || (rest.front() == u'5' && rest.size() > 1);
    const bool exactlyHalf = rest.front() == u'5' && rest.size() == 1;
    // At zero digits kept ends in the point, so the digit before it decides the parity: for 123.5
    // that digit is 3, odd, so one is added.
    const QChar lastKept = kept.back() == u'.' ? kept.at(kept.size() - 2) : kept.back();
    const bool lastIsOdd = (lastKept.digitValue() % 2) == 1;
    double rounded = kept.toDouble();
    // Adds one unit of the last kept place; any binary error this leaves is hidden by the
    // fixed-digit formatting later.
    if (aboveHalf || (exactlyHalf && lastIsOdd))
        rounded += std::pow(10.0, -digits);
    return rounded;
}

} // namespace

NutrimentsController::NutrimentsController(QObject *parent)
    : NutritionSectionController(parent)
{ }

void NutrimentsController::setRowWidth(qreal width)
{
    if (qFuzzyCompare(m_rowWidth, width))
        return;
    m_rowWidth = width;
    // This one signal also refreshes tileWidth.
    emit rowWidthChanged();
}

QVariantList NutrimentsController::tiles() const
{
    QVariantList tiles;
    const Product *product = this->product();
    // No product gives no tiles at all, while a product without nutriments gives four "N/A" tiles.
    if (!product)
        return tiles;
    // A value the database left out reads "N/A", not "0 g".
    const Nutriments *nutriments = product->nutriments();
    for (const TileDefinition &definition : tileDefinitions) {
        const std::optional<double> value = nutriments ? nutriments->givenValue(definition.value) : std::nullopt;
        tiles.append(QVariantMap {{QStringLiteral("key"), QString::fromLatin1(definition.key)},
            {QStringLiteral("image"), QString::fromLatin1(definition.key)},
            {QStringLiteral("labelKey"), QString::fromLatin1(definition.labelKey)},
            {QStringLiteral("value"),
                tileText(value, definition.maximumFractionDigits, QString::fromLatin1(definition.unit))}});
    }
    return tiles;
}

QColor NutrimentsController::textColor() const
{
    return tileTextColor(theme().selectedColor());
}

QColor NutrimentsController::tileColor(GradientColor theme, const QColor &background)
{
    // BlurBackground's dark and light veils, at the tiles' opacity.
    const QColor veil = theme == GradientColor::White ? Theme::darkBlurVeil(0.1F) : Theme::lightBlurVeil(0.7F);
    return composite(veil, background);
}

QColor NutrimentsController::tileTextColor(GradientColor theme)
{
    // Gives the contrast check a way to turn each gradient colour into the tile colour drawn over
    // it.
    return textColorOnCards(theme, [theme](const QColor &gradient) { return tileColor(theme, gradient); });
}

bool NutrimentsController::tileBlurIsDark() const
{
    return theme().isSelected(GradientColor::White);
}

qreal NutrimentsController::tileBlurOpacity() const
{
    return tileBlurIsDark() ? 0.1 : 0.7;
}

bool NutrimentsController::showsSupplyChain() const
{
    const Product *product = this->product();
    // A null product never shows the card.
    return product && hasSupplyChain(product->manufacturing_places(), product->purchase_places(), product->stores());
}

std::optional<QString> NutrimentsController::formattedNutrientValue(
    std::optional<double> value, int maximumFractionDigits, const QLocale &locale)
{
    if (!value)
        return std::nullopt;
    // Checked before the huge-number form, so NaN and infinity never reach hugeNumberText.
    if (!std::isfinite(*value))
        return notAvailable;
    if (std::optional<QString> huge = hugeNumberText(*value, locale))
        return huge;
    // Whole means equal to itself rounded half away from zero, which std::round does.
    const bool whole = std::round(*value) == *value;
    const int digits = whole ? 0 : std::min(1, std::max(0, maximumFractionDigits));
    const double magnitude = roundHalfEvenDecimal(std::abs(*value), digits);
    // The sign is restored only for a non-zero result, so -0.04 prints "0.0", not "-0.0".
    const double rounded = std::signbit(*value) && magnitude != 0 ? -magnitude : magnitude;
    return locale.toString(rounded, 'f', digits);
}

QString NutrimentsController::tileText(
    std::optional<double> value, int maximumFractionDigits, const QString &unit, const QLocale &locale)
{
    const std::optional<QString> formatted = formattedNutrientValue(value, maximumFractionDigits, locale);
    // A non-finite value comes back as the marker text, so it too gets no unit.
    if (!formatted || *formatted == notAvailable)
        return notAvailable;
    return *formatted + unit;
}

qreal NutrimentsController::tileWidthFor(qreal rowWidth)
{
    // The 24 is three gaps of 8: a row of 344 gives tiles of 80, and a row narrower than 24 gives
    // 0.
    return std::max<qreal>(0, (rowWidth - 24) * 0.25);
}

bool NutrimentsController::hasSupplyChain(const std::optional<QString> &manufacturingPlaces,
    const std::optional<QString> &purchasePlaces, const std::optional<QString> &stores)
{
    // All three texts must be present and at least one non-empty: an empty stores text with the
    // other two absent gives false, but " " alone among three present texts gives true.
    return manufacturingPlaces && purchasePlaces && stores
        && (!manufacturingPlaces->isEmpty() || !purchasePlaces->isEmpty() || !stores->isEmpty());
}

} // namespace ostrel
