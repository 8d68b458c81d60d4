/*
 * Checks the nutrition donut, from its pure helpers up to a controller fed by stored products.
 * DonutChart::shares turns the sugar, fat and protein amounts into shares. DonutChart::slices
 * turns those shares into start and end angles padded by NutrimentsGraphController::gapSize, and
 * labelPercent gives whole-number labels. The last test builds a fixture store, hands its view
 * model to the controller and swaps products, checking that slices, texts and visibility follow
 * each setProduct call.
 */
#include "product/NutrimentsGraphController.h"

#include "FixtureProducts.h"
#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "data/StoreContext.h"
#include "product/DonutChart.h"

#include <QSqlDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace ostrel {
namespace {

// Used by the table cases as values that cannot be shares; each one is expected to count as zero.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(NutrimentsGraphControllerTest, SliceAnglesAndLabels)
{
    struct Case
    {
        const char *name;
        double sugars, fat, proteins;
        // Each slice spans its share of 360 degrees plus one gap, so the last end is 360 plus one
        // gap per slice: with thirds, 120 + 12 = 132 per slice, ending at 396.
        QList<std::pair<double, double>> angles; // start, end of each slice; empty: the gray circle
        QList<int> percents;
    };
    // The rule traced from the cases: a share s gets 360·s + 12 degrees, so 50% gives 192 and 0%
    // still gives a 12-degree sliver; labels are truncated, so 1/3 gives 33.
    const Case cases[] = {
        // The fat slice runs past a full turn over the sugar one; the empty protein share is a 12-degree
        // sliver from 384 to 396, on top of both.
        {"half and half", 10, 10, 0, {{0, 192}, {192, 384}, {384, 396}}, {50, 50, 0}},
        {"thirds are truncated", 1, 1, 1, {{0, 132}, {132, 264}, {264, 396}}, {33, 33, 33}},
        {"only protein", 0, 0, 4, {{0, 12}, {12, 24}, {24, 396}}, {0, 0, 100}},
        // Values that cannot be shares count as 0.
        {"negative and not finite", -5, 10, nan, {{0, 12}, {12, 384}, {384, 396}}, {0, 100, 0}},
        {"infinite", inf, 2, 2, {{0, 12}, {12, 204}, {204, 396}}, {0, 50, 50}},
        {"huge amounts do not overflow", 1e308, 1e308, 1e308, {{0, 132}, {132, 264}, {264, 396}}, {33, 33, 33}},
        {"nothing", 0, 0, 0, {}, {}},
        {"negative total", 5, -10, -1, {{0, 372}, {372, 384}, {384, 396}}, {100, 0, 0}},
        {"all negative", -1, -2, -3, {}, {}},
        {"not a number", nan, nan, -inf, {}, {}},
    };
    // Three amounts of 1e308 would sum past the double range, yet thirds are still expected. In
    // "negative total" the two negatives drop out and sugars take the whole ring (360 + 12 = 372).
    // The cases with no positive amount expect no slice at all.
    for (const Case &c : cases) {
        const QList<DonutChart::Slice> slices
            = DonutChart::slices(DonutChart::shares(c.sugars, c.fat, c.proteins), NutrimentsGraphController::gapSize);
        // Checking sizes first keeps the loop below from indexing past the expected list.
        ASSERT_EQ(slices.size(), c.angles.size()) << c.name;
        for (qsizetype i = 0; i < slices.size(); ++i) {
            EXPECT_NEAR(slices.at(i).startAngle, c.angles.at(i).first, 1e-9) << c.name << " " << i;
            EXPECT_NEAR(slices.at(i).endAngle, c.angles.at(i).second, 1e-9) << c.name << " " << i;
            EXPECT_EQ(slices.at(i).percent, c.percents.at(i)) << c.name << " " << i;
            // Every slice carries a label, including the 0% ones.
            EXPECT_TRUE(slices.at(i).hasLabel) << c.name;
        }
    }
}

TEST(NutrimentsGraphControllerTest, LabelPercentStaysAWholeNumberFrom0To100)
{
    // The share times 100 is truncated, then held in 0..100: 0.999 gives 99 and 1.5 gives 100, but
    // NaN and infinity give 0 while the finite 1e300 gives 100.
    const std::pair<double, int> cases[] = {{0.999, 99}, {1.5, 100}, {-0.2, 0}, {nan, 0}, {inf, 0}, {1e300, 100}};
    for (const auto &[share, percent] : cases)
        EXPECT_EQ(DonutChart::labelPercent(share), percent) << share;
    // Weights that are not shares of one still give the same angles.
    const QList<DonutChart::Slice> slices = DonutChart::slices({2, 2}, 0);
    // With weights 2 and 2 and no gap, each weight is half the total, so the second slice starts
    // at 180.
    ASSERT_EQ(slices.size(), 2);
    EXPECT_DOUBLE_EQ(slices.at(1).startAngle, 180);
    // All-zero weights give no slices, whatever the gap.
    EXPECT_TRUE(DonutChart::slices({0, 0}, 12).isEmpty());
}

TEST(NutrimentsGraphControllerTest, CentreAndLegendTexts)
{
    // One decimal is kept, so 123.456 rounds to 123.5; a missing or NaN value gives "N/A", as does
    // an infinite legend value.
    EXPECT_EQ(NutrimentsGraphController::centreTextFor(123.456), QStringLiteral("123.5 kcal"));
    EXPECT_EQ(NutrimentsGraphController::centreTextFor(0), QStringLiteral("0.0 kcal"));
    EXPECT_EQ(NutrimentsGraphController::centreTextFor(std::nullopt), QStringLiteral("N/A"));
    EXPECT_EQ(NutrimentsGraphController::centreTextFor(nan), QStringLiteral("N/A"));
    EXPECT_EQ(NutrimentsGraphController::legendValueFor(31), QStringLiteral("31.0 g"));
    EXPECT_EQ(NutrimentsGraphController::legendValueFor(std::nullopt), QStringLiteral("N/A"));
    EXPECT_EQ(NutrimentsGraphController::legendValueFor(inf), QStringLiteral("N/A"));
    // A hostile answer's huge values stay short inside the ring and in the legend.
    EXPECT_EQ(NutrimentsGraphController::centreTextFor(1e12), QStringLiteral("1×10¹² kcal"));
    EXPECT_EQ(NutrimentsGraphController::legendValueFor(-4.56e9), QStringLiteral("-4.6×10⁹ g"));
    // 9999.9 still prints plainly, while 1e12 and -4.56e9 switch to a mantissa with at most one
    // decimal times a power of ten.
    EXPECT_EQ(NutrimentsGraphController::legendValueFor(9999.9), QStringLiteral("9999.9 g"));

    // Donut (232 with its padding), 28 apart from the legend, side by side only when both fit.
    EXPECT_TRUE(NutrimentsGraphController::fitsSideBySide(232, 120, 380));
    // 232 + 28 + 120 = 380, so a width of 380 fits and 379 does not.
    EXPECT_FALSE(NutrimentsGraphController::fitsSideBySide(232, 120, 379));
}

TEST(NutrimentsGraphControllerTest, ChartOfStoredProducts)
{
    QTemporaryDir folder;
    // The store writes into the temporary folder; declared first, the folder is destroyed after
    // the store.
    fixtures::FixtureStore store(folder.path(), fixtures::handmadeProducts());
    NutrimentsGraphController controller;
    controller.setProductViewModel(&store.productViewModel());
    // Before any product is set, the card stays hidden.
    EXPECT_FALSE(controller.showsCard());

    // Sugars 31, fat 22.5, proteins 5.2 of 58.7.
    controller.setProduct(store.product(QStringLiteral("non_vegan")));
    ASSERT_TRUE(controller.showsDonut());
    const QVariantList slices = controller.slices();
    ASSERT_EQ(slices.size(), 3);
    QList<int> percents;
    for (const QVariant &slice : slices)
        percents.append(slice.toMap().value(QStringLiteral("percent")).toInt());
    // Of 58.7 g the shares truncate as 31 → 52%, 22.5 → 38% and 5.2 → 8%, in sugar, fat, protein
    // order.
    EXPECT_EQ(percents, (QList<int> {52, 38, 8}));
    // Each slice map also carries its colour; the protein slice's colour is fixed.
    EXPECT_EQ(slices.at(2).toMap().value(QStringLiteral("color")).value<QColor>(), QColor(0x00, 0x7A, 0xFF));
    EXPECT_EQ(controller.centreText(), QStringLiteral("355.0 kcal"));
    EXPECT_EQ(
        controller.legendRows().at(1).toMap().value(QStringLiteral("valueText")).toString(), QStringLiteral("22.5 g"));
    EXPECT_EQ(controller.negativeNutriments().value(QStringLiteral("alcohol")).toString(),
        QStringLiteral("contains_alcohol"));

    // A record that gives no values: the empty circle, and no value claimed.
    controller.setProduct(store.product(QStringLiteral("no_data")));
    // Without values the donut is hidden and every text falls back to "N/A" rather than a zero.
    EXPECT_FALSE(controller.showsDonut());
    EXPECT_EQ(controller.centreText(), QStringLiteral("N/A"));
    EXPECT_EQ(
        controller.legendRows().at(0).toMap().value(QStringLiteral("valueText")).toString(), QStringLiteral("N/A"));

    // No record at all.
    StoreContext context {QSqlDatabase()};
    // A product from a context over a default, unopened database stands for no record.
    controller.setProduct(context.createProduct());
    EXPECT_FALSE(controller.showsDonut());
    EXPECT_EQ(controller.centreText(), QStringLiteral("N/A"));
    EXPECT_EQ(
        controller.legendRows().at(2).toMap().value(QStringLiteral("valueText")).toString(), QStringLiteral("N/A"));
}

} // namespace
} // namespace ostrel
