/*
 * These tests cover NutrimentsController. They check how it formats a tile's value text (locale
 * grouping, fraction digits, rounding, a scientific form for large values, and "N/A") and how wide
 * a tile is. They check which supply-chain fields make that section show. They also check how it
 * follows a product and its nutriment record as they are linked and edited, and which tile tint
 * and text colour each gradient theme gets. The last test checks those colours against a 4.5:1
 * contrast ratio over the whole of each gradient.
 */
#include "product/NutrimentsController.h"

#include "product/NutrientBadges.h"

#include "FixtureProducts.h"
#include "data/Nutriments.h"
#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "data/StoreContext.h"
#include "platform/ColourContrast.h"

#include <QSqlDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace ostrel {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The "value" text of each tile, in tile order.
QStringList tileValues(const NutrimentsController &controller)
{
    QStringList values;
    for (const QVariant &tile : controller.tiles())
        values.append(tile.toMap().value(QStringLiteral("value")).toString());
    return values;
}

TEST(NutrimentsControllerTest, TileTexts)
{
    // A fixed US English locale keeps separators and digits predictable, whatever the machine's
    // own locale.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString grams = QStringLiteral(" g");
    struct Case
    {
        std::optional<double> value;
        int digits;
        QString unit;
        QString expected;
    };
    // With 0 digits, 99.5 rounds up to the even 100 and 0.5 rounds down to the even 0.
    const Case cases[] = {
        // Energy: never a fraction digit, grouped, ties to even.
        {123.6, 0, {}, QStringLiteral("124")},
        {1234, 0, {}, QStringLiteral("1,234")},
        {0, 0, {}, QStringLiteral("0")},
        {99.5, 0, {}, QStringLiteral("100")},
        {0.5, 0, {}, QStringLiteral("0")},
        // Grams: one fraction digit unless the value is whole; decimal ties to even.
        {4, 1, grams, QStringLiteral("4 g")},
        {3.0, 1, grams, QStringLiteral("3 g")},
        {4.25, 1, grams, QStringLiteral("4.2 g")},
        {4.35, 1, grams, QStringLiteral("4.4 g")},
        {12.5, 1, grams, QStringLiteral("12.5 g")},
        {3.96, 1, grams, QStringLiteral("4.0 g")},
        {1234.56, 1, grams, QStringLiteral("1,234.6 g")},
        // No food gets near 10,000 per 100 g: such a value is short and keeps its unit, so it fits a tile.
        {9999.94, 1, grams, QStringLiteral("9,999.9 g")},
        {10000, 0, {}, QStringLiteral("1×10⁴")},
        {1e12, 1, grams, QStringLiteral("1×10¹² g")},
        {-1.26e12, 1, grams, QStringLiteral("-1.3×10¹² g")},
        {99960, 1, grams, QStringLiteral("1×10⁵ g")},
        {1.7976931348623157e308, 0, {}, QStringLiteral("1.8×10³⁰⁸")},
        // Missing, or a value that cannot be printed as a number: "N/A" without a unit.
        {std::nullopt, 1, grams, QStringLiteral("N/A")},
        {nan, 1, grams, QStringLiteral("N/A")},
        {inf, 0, {}, QStringLiteral("N/A")},
        {-inf, 1, grams, QStringLiteral("N/A")},
    };
    for (const Case &c : cases) {
        // A missing value prints as -1 in the failure message.
        EXPECT_EQ(NutrimentsController::tileText(c.value, c.digits, c.unit, english), c.expected)
            << (c.value ? *c.value : -1) << " " << c.digits;
    }
    // A German locale swaps the separators: a dot groups thousands and a comma marks the fraction.
    EXPECT_EQ(NutrimentsController::tileText(1234.5, 1, grams, QLocale(QLocale::German, QLocale::Germany)),
        QStringLiteral("1.234,5 g"));
    EXPECT_EQ(NutrimentsController::tileText(2.5e15, 1, grams, QLocale(QLocale::German, QLocale::Germany)),
        QStringLiteral("2,5×10¹⁵ g"));
    // Unlike tileText, which prints "N/A", this gives std::nullopt for a missing value.
    EXPECT_EQ(NutrimentsController::formattedNutrientValue(std::nullopt, 1), std::nullopt);
}

TEST(NutrimentsControllerTest, TileWidthAndSupplyChainPredicate)
{
    EXPECT_DOUBLE_EQ(NutrimentsController::tileWidthFor(400), 94);
    // Widths this small give 0 rather than a negative tile width.
    EXPECT_DOUBLE_EQ(NutrimentsController::tileWidthFor(24), 0);
    EXPECT_DOUBLE_EQ(NutrimentsController::tileWidthFor(20), 0);

    const std::optional<QString> absent;
    const QString empty;
    const QString place = QStringLiteral("Verona, Italy");
    struct Case
    {
        std::optional<QString> manufacturing, purchase, stores;
        bool shows;
    };
    // From these cases, the section shows only when all three fields are present and at least one
    // is non-empty. A blank " " counts as non-empty, and any std::nullopt hides it.
    const Case cases[] = {
        {place, empty, empty, true},
        {empty, QStringLiteral(" "), empty, true},
        {empty, empty, empty, false},
        {absent, place, place, false},
        {place, absent, place, false},
        {place, place, absent, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NutrimentsController::hasSupplyChain(c.manufacturing, c.purchase, c.stores), c.shows);
}

TEST(NutrimentsControllerTest, ProductWithoutNutrientRecordShowsNotAvailableEverywhere)
{
    StoreContext context {QSqlDatabase()};
    Product *product = context.createProduct();
    NutrimentsController controller;
    // With no product there is no card and there are no tiles.
    EXPECT_FALSE(controller.showsCard());
    EXPECT_TRUE(controller.tiles().isEmpty());

    controller.setProduct(product);
    EXPECT_TRUE(controller.showsCard());
    // A product without a nutriment record still shows the card, with all four tiles reading
    // "N/A".
    EXPECT_EQ(tileValues(controller), QStringList(4, QStringLiteral("N/A")));
    // No values, no claims: neither "low sugar" nor "nothing negative".
    EXPECT_FALSE(controller.valuesStated());
    EXPECT_EQ(controller.positiveNutriments(), NutrientBadges::toVariantMap(NutrientBadges::emptyMap()));
    EXPECT_EQ(controller.negativeNutriments(), NutrientBadges::toVariantMap(NutrientBadges::emptyMap()));
    EXPECT_FALSE(controller.showsSupplyChain());

    // Linking a record, then editing it, shows at once; a value not given (fat, protein) reads N/A.
    int notified = 0;
    QObject::connect(&controller, &NutrimentsController::nutrimentsChanged, [&notified] { ++notified; });
    Nutriments *nutriments = context.createNutriments();
    // The record is linked after setProduct, and the controller picks up both the link and the
    // later edits.
    product->setNutriments(nutriments);
    nutriments->setEnergy_kcal(1234);
    nutriments->setSugars(4.25);
    EXPECT_TRUE(controller.valuesStated());
    // Built with the default QLocale to match what the controller formats with. 4.25 shows as 4.2.
    EXPECT_EQ(tileValues(controller),
        (QStringList {QLocale().toString(1234.0, 'f', 0), QLocale().toString(4.2, 'f', 1) + QStringLiteral(" g"),
            QStringLiteral("N/A"), QStringLiteral("N/A")}));
    // At least one signal each for the link and the two edits, with more allowed.
    EXPECT_GE(notified, 3);
    // 1234 kcal is over the 200 bound, so the record earns high_calories.
    EXPECT_EQ(
        controller.negativeNutriments().value(QStringLiteral("calories")).toString(), QStringLiteral("high_calories"));
}

TEST(NutrimentsControllerTest, TilesFollowTheTheme)
{
    QTemporaryDir folder;
    fixtures::FixtureStore store(folder.path(), fixtures::handmadeProducts());
    NutrimentsController controller;
    // The product is set before the view model, so this order must work too.
    controller.setProduct(store.product(QStringLiteral("vegan")));
    controller.setProductViewModel(&store.productViewModel());
    EXPECT_TRUE(controller.showsSupplyChain());

    struct Case
    {
        GradientColor theme;
        bool dark;
        qreal opacity;
        QColor text;
    };
    // Only the White theme gets a dark, faint tint. The others get a light tint at 0.7, and every
    // theme uses black text.
    const Case cases[] = {
        {GradientColor::White, true, 0.1, Qt::black},
        // The light tile over black is mid-grey: black reads on it, white did not.
        {GradientColor::Black, false, 0.7, Qt::black},
        {GradientColor::Blue, false, 0.7, Qt::black},
        {GradientColor::Purple, false, 0.7, Qt::black},
        {GradientColor::Yellow, false, 0.7, Qt::black},
    };
    int notified = 0;
    QObject::connect(&controller, &NutrimentsController::themeChanged, [&notified] { ++notified; });
    for (const Case &c : cases) {
        store.productViewModel().setSelectedColor(c.theme);
        EXPECT_EQ(controller.tileBlurIsDark(), c.dark) << rawValue(c.theme).toStdString();
        EXPECT_DOUBLE_EQ(controller.tileBlurOpacity(), c.opacity) << rawValue(c.theme).toStdString();
        EXPECT_EQ(controller.textColor(), c.text) << rawValue(c.theme).toStdString();
    }
    // Five theme changes must raise at least four signals.
    EXPECT_GE(notified, 4);
}

// Values and labels read at 4.5:1 on their tiles over every part of each theme's gradient; white on the Black
// theme's light tiles read at 3.3:1.
TEST(NutrimentsControllerTest, TileTextsReadOnTheirTilesOnEveryTheme)
{
    // For every theme, the tile text must reach 4.5:1 against the tile laid over the gradient's
    // top, middle and bottom colours.
    for (const GradientColor theme : allGradientColors) {
        SCOPED_TRACE(rawValue(theme).toStdString());
        const auto [top, bottom] = gradientColors(theme);
        const QColor text = NutrimentsController::tileTextColor(theme);
        for (const QColor &background : {top, gradientMiddle(theme), bottom})
            EXPECT_GE(contrastRatio(text, NutrimentsController::tileColor(theme, background)), 4.5);
    }
    // White text on the Black theme's light tile over black falls below 4.5:1.
    EXPECT_LT(contrastRatio(Qt::white, NutrimentsController::tileColor(GradientColor::Black, Qt::black)), 4.5);
}

} // namespace
} // namespace ostrel
