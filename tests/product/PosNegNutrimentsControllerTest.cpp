/*
 * Tests the controller behind the good-and-bad nutrient block and its additive list. The static
 * helpers come first: additiveEntries filters stored additive tags through an AdditiveChecker, and
 * additiveRowText and additiveImage turn an entry into a row. Then a controller bound to a fixture
 * product's view model is fed badge maps built by NutrientBadges. Its headings, rows, change
 * signals and colours are checked as the product, the values-stated flag and the theme change. The
 * last test checks row contrast over every theme's gradient.
 */
#include "product/PosNegNutrimentsController.h"

#include "FixtureProducts.h"
#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "engine/AdditiveChecker.h"
#include "platform/ColourContrast.h"
#include "platform/Theme.h"
#include "product/NutrientBadges.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(PosNegNutrimentsControllerTest, AdditiveEntriesKeepStoredTagsInOrder)
{
    const AdditiveChecker checker;
    const QString animal = checker.nonVeganAdditives().value(QStringLiteral("E120"));
    // This confirms the checker knows E120, so the comparison with the first entry's explanation
    // below checks real text.
    ASSERT_FALSE(animal.isEmpty());

    using Entry = PosNegNutrimentsController::AdditiveEntry;
    // e330 is vegan and e471 only of uncertain origin: neither is listed. Repeated tags stay repeated.
    const QList<Entry> entries = PosNegNutrimentsController::additiveEntries(
        {QStringLiteral("en:e330"), QStringLiteral("en:e120"), QStringLiteral("en:e471"), QStringLiteral("en:e904"),
            QStringLiteral("en:e120")},
        checker);
    // Only tags the checker lists as not vegan survive, in input order with duplicates kept: e120,
    // e904, e120. The lower-case stored tag still matches the checker's upper-case key.
    QStringList tags;
    for (const Entry &entry : entries)
        tags.append(entry.tag);
    EXPECT_EQ(tags, (QStringList {QStringLiteral("en:e120"), QStringLiteral("en:e904"), QStringLiteral("en:e120")}));
    EXPECT_EQ(entries.first().explanation, animal);
    // An empty tag list gives no entries.
    EXPECT_TRUE(PosNegNutrimentsController::additiveEntries({}, checker).isEmpty());
}

TEST(PosNegNutrimentsControllerTest, AdditiveRowTextAndImage)
{
    struct Case
    {
        QString tag, explanation, text, image;
    };
    // Each case gives the row text, "tag: explanation" with every "en:" and "bad:" cut out and the
    // spaces around them left in place, and then the picture name.
    const Case cases[] = {
        {QStringLiteral("en:e120"), QStringLiteral("Made from animals."), QStringLiteral("e120: Made from animals."),
            {}},
        // The tag keeps its letter case; every "en:" and every "bad:" goes.
        {QStringLiteral("en:E120en:"), QStringLiteral("bad: crushed insects, bad:"),
            QStringLiteral("E120:  crushed insects, "), QStringLiteral("insect")},
        {QStringLiteral("e904"), QStringLiteral("bad: from lac"), QStringLiteral("e904:  from lac"),
            QStringLiteral("bad")},
        // Case-sensitive: "Insect" is not "insect".
        {QStringLiteral("en:e904"), QStringLiteral("Insect resin"), QStringLiteral("e904: Insect resin"), {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(
            PosNegNutrimentsController::additiveRowText({c.tag, c.explanation}).toStdString(), c.text.toStdString());
        // The picture is "insect" when the explanation contains "insect", else "bad" when it
        // contains "bad", else empty. The second case holds both words and gets "insect", so the
        // insect check wins.
        EXPECT_EQ(PosNegNutrimentsController::additiveImage(c.explanation), c.image) << c.explanation.toStdString();
    }
}

TEST(PosNegNutrimentsControllerTest, RowsHeadingsAndColoursOfAStoredProduct)
{
    QTemporaryDir folder;
    fixtures::FixtureStore store(folder.path(), fixtures::handmadeProducts());
    Product *product = store.product(QStringLiteral("non_vegan"));
    PosNegNutrimentsController controller;
    controller.setProductViewModel(&store.productViewModel());
    controller.setProduct(product);

    // Until badge maps are set, both headings report that nothing was found.
    EXPECT_EQ(controller.positiveHeadingKey(), QStringLiteral("no_pos_found"));
    EXPECT_EQ(controller.negativeHeadingKey(), QStringLiteral("no_neg_found"));
    const NutrientAmounts amounts = NutrientAmounts::of(product);
    // The maps come from the same product's amounts, so each heading switches once its list has
    // rows.
    controller.setPositiveNutriments(NutrientBadges::toVariantMap(NutrientBadges::positive(amounts)));
    controller.setNegativeNutriments(NutrientBadges::toVariantMap(NutrientBadges::negative(amounts)));
    EXPECT_EQ(controller.positiveHeadingKey(), QStringLiteral("positive"));
    EXPECT_EQ(controller.negativeHeadingKey(), QStringLiteral("negative"));
    EXPECT_EQ(controller.positiveRows().size(), 1); // protein 5.2 g
    EXPECT_EQ(controller.negativeRows().size(), 4); // sugar, fat, alcohol, calories

    // Of the fixture's additives only e120 is listed, and its text starts with the tag stripped of
    // "en:".
    ASSERT_EQ(controller.additiveRows().size(), 1);
    EXPECT_EQ(
        controller.additiveRows().first().toMap().value(QStringLiteral("tag")).toString(), QStringLiteral("en:e120"));
    EXPECT_TRUE(controller.additiveRows()
                    .first()
                    .toMap()
                    .value(QStringLiteral("text"))
                    .toString()
                    .startsWith(QStringLiteral("e120: ")));

    // The record changes: the rows follow.
    int additivesNotified = 0;
    // The counter is connected before the change, so it sees the single notification that follows.
    QObject::connect(
        &controller, &PosNegNutrimentsController::additiveRowsChanged, [&additivesNotified] { ++additivesNotified; });
    // The tags are cleared on the product itself, not through the controller, yet the rows must
    // still empty and notify once.
    product->setAdditives_tags(std::nullopt);
    EXPECT_EQ(additivesNotified, 1);
    EXPECT_TRUE(controller.additiveRows().isEmpty());

    // Every theme but Black expects black text; Black expects white.
    const std::pair<GradientColor, QColor> themes[]
        = {{GradientColor::White, Qt::black}, {GradientColor::Blue, Qt::black}, {GradientColor::Purple, Qt::black},
            {GradientColor::Yellow, Qt::black}, {GradientColor::Black, Qt::white}};
    for (const auto &[theme, color] : themes) {
        store.productViewModel().setSelectedColor(theme);
        // textColor follows the view model's selected colour without the product being set again.
        EXPECT_EQ(controller.textColor(), color) << rawValue(theme).toStdString();
    }
}

// A product that gives no nutrient values: the block says so once, and claims nothing good or bad.
TEST(PosNegNutrimentsControllerTest, HeadingsWithoutNutrientValues)
{
    // This test needs no product and no view model.
    PosNegNutrimentsController controller;
    int positive = 0;
    int negative = 0;
    QObject::connect(&controller, &PosNegNutrimentsController::positiveHeadingKeyChanged, [&positive] { ++positive; });
    QObject::connect(&controller, &PosNegNutrimentsController::negativeHeadingKeyChanged, [&negative] { ++negative; });
    // Turning the flag off changes both heading keys, and each signal fires once; the negative
    // heading goes empty, so the message shows only once.
    controller.setValuesStated(false);
    EXPECT_EQ(positive, 1);
    EXPECT_EQ(negative, 1);
    EXPECT_EQ(controller.positiveHeadingKey(), QStringLiteral("nutrition_not_stated"));
    EXPECT_TRUE(controller.negativeHeadingKey().isEmpty());
    // Turning it back on restores the "not found" keys.
    controller.setValuesStated(true);
    EXPECT_EQ(controller.positiveHeadingKey(), QStringLiteral("no_pos_found"));
    EXPECT_EQ(controller.negativeHeadingKey(), QStringLiteral("no_neg_found"));
}

// The rows' light cards stay light on the dark theme: white on the green one read at 3:1 there.
TEST(PosNegNutrimentsControllerTest, RowTextsReadOnTheirCardsOnEveryTheme)
{
    // For each theme and both tints, the text must reach 4.5:1 against the row's card over the
    // gradient's top, middle and bottom.
    for (const GradientColor theme : allGradientColors) {
        SCOPED_TRACE(rawValue(theme).toStdString());
        const auto [top, bottom] = gradientColors(theme);
        for (const QColor &tint : {Theme::green(), Theme::red()}) {
            // The text colour depends on theme and tint, and rowCardColor gives the card's colour
            // for that tint over each background.
            const QColor text = PosNegNutrimentsController::rowTextColor(theme, tint);
            for (const QColor &background : {top, gradientMiddle(theme), bottom})
                EXPECT_GE(contrastRatio(text, PosNegNutrimentsController::rowCardColor(tint, background)), 4.5)
                    << tint.name().toStdString();
        }
    }
    // Where the theme's own text colour reads, it stays.
    EXPECT_EQ(PosNegNutrimentsController::rowTextColor(GradientColor::White, Theme::green()), QColor(Qt::black));
}

} // namespace
} // namespace ostrel
