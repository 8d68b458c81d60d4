/*
 * Tests the static SupplyChainController::steps, which turns manufacturing, purchase and stores
 * texts into steps carrying a key, a colour, title and node label keys and the value. Only fields
 * with a value become steps, and they keep a fixed order. A further test checks that the
 * controller's text colour follows the theme selected on a ProductViewModel and signals each
 * change.
 */
#include "product/SupplyChainController.h"

#include "FixtureProducts.h"
#include "data/ProductViewModel.h"
#include "platform/Theme.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(SupplyChainControllerTest, StepsThatHaveAValueInTheirFixedOrder)
{
    struct Case
    {
        QString manufacturing, purchase, stores;
        QStringList keys;
        QList<QColor> colors;
    };
    // The order is always manufacturing, purchase, stores, coloured red, green and blue, whichever
    // fields are present. A lone space counts as a value, and no fields give no steps.
    const Case cases[] = {
        {{}, QStringLiteral("France"), {}, {QStringLiteral("purchase")}, {Theme::green()}},
        {QStringLiteral("Italy"), QStringLiteral("France"), QStringLiteral("Coop"),
            {QStringLiteral("manufacturing"), QStringLiteral("purchase"), QStringLiteral("stores")},
            {Theme::red(), Theme::green(), Theme::blue()}},
        {QStringLiteral("Italy"), {}, QStringLiteral("Coop"),
            {QStringLiteral("manufacturing"), QStringLiteral("stores")}, {Theme::red(), Theme::blue()}},
        // Blanks are a value.
        {QStringLiteral(" "), {}, {}, {QStringLiteral("manufacturing")}, {Theme::red()}},
        {{}, {}, {}, {}, {}},
    };
    for (const Case &c : cases) {
        const QList<SupplyChainController::Step> steps
            = SupplyChainController::steps(c.manufacturing, c.purchase, c.stores);
        QStringList keys;
        QList<QColor> colors;
        for (const auto &step : steps) {
            keys.append(step.key);
            colors.append(step.color);
        }
        // The expected keys serve as the case's label in the failure message.
        EXPECT_EQ(keys, c.keys) << c.keys.join(u',').toStdString();
        EXPECT_EQ(colors, c.colors) << c.keys.join(u',').toStdString();
    }
}

TEST(SupplyChainControllerTest, ValuesVerbatimWithTitleAndNodeKeys)
{
    // Padding, markup and an entity, to show the value is passed on as given: not trimmed, split
    // or unescaped.
    const QString places = QStringLiteral("  Hamburg, Germany , <b>Lyon</b> &amp; ");
    // The empty purchase field leaves two steps, manufacturing then stores.
    const QList<SupplyChainController::Step> steps = SupplyChainController::steps(places, {}, places);
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps.at(0).value, places);
    EXPECT_EQ(steps.at(0).titleKey, QStringLiteral("manufacturing_places"));
    EXPECT_EQ(steps.at(0).nodeLabelKey, QStringLiteral("manufacturing"));
    EXPECT_EQ(steps.at(1).titleKey, QStringLiteral("stores"));
    EXPECT_EQ(steps.at(1).nodeLabelKey, QStringLiteral("stores"));
}

TEST(SupplyChainControllerTest, FollowsTheThemesTextColour)
{
    QTemporaryDir folder;
    // A fixture store in a temporary folder supplies a real ProductViewModel.
    fixtures::FixtureStore store(folder.path(), {});
    SupplyChainController controller;
    controller.setProductViewModel(&store.productViewModel());
    int notified = 0;
    QObject::connect(&controller, &SupplyChainController::textColorChanged, [&notified] { ++notified; });

    // The text contrasts with the theme: black on White, white on Black. The count of 2 shows one
    // signal per change.
    store.productViewModel().setSelectedColor(GradientColor::White);
    EXPECT_EQ(controller.textColor(), QColor(Qt::black));
    store.productViewModel().setSelectedColor(GradientColor::Black);
    EXPECT_EQ(controller.textColor(), QColor(Qt::white));
    EXPECT_EQ(notified, 2);
}

} // namespace
} // namespace ostrel
