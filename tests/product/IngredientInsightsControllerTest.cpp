/*
 * These tests drive IngredientInsightsController over the hand-made fixture products. They check
 * the rows it builds for a card: each row's id, its title and detail keys, its symbol, colour,
 * chip key and evidence text. The rows must follow the order and severity of the engine's insights
 * list. They also check that the rows follow edits to the product and empty out when the product
 * is cleared.
 */
#include "product/IngredientInsightsController.h"

#include "FixtureStoreTest.h"
#include "WaitUntil.h"

#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "platform/Theme.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Each test gets its own store of the hand-made fixtures, with the controller already linked to
// that store's view model.
class IngredientInsightsControllerTest : public test::FixtureStoreTest
{
protected:
    void SetUp() override
    {
        // Wrapped so that a failed assertion inside open() also stops SetUp, leaving no test to
        // run on a store that was never made.
        ASSERT_NO_FATAL_FAILURE(open(fixtures::handmadeProducts()));
        m_controller.setProductViewModel(&m_store->productViewModel());
    }

    // The "id" value of each row map, in row order.
    QStringList ids() const
    {
        QStringList shown;
        for (const QVariant &row : m_controller.rows())
            shown.append(row.toMap().value(QStringLiteral("id")).toString());
        return shown;
    }

    IngredientInsightsController m_controller;
};

TEST_F(IngredientInsightsControllerTest, ShowsTheEngineInsightsInItsOrderWithTheirSeverity)
{
    m_controller.setProduct(product("non_vegan"));
    // Most serious first, as the engine sorts them; the card keeps that order.
    EXPECT_EQ(ids(),
        (QStringList {QStringLiteral("additive_e120"), QStringLiteral("ingredient_eggs"),
            QStringLiteral("ingredient_gelatine"), QStringLiteral("ingredient_honey"),
            QStringLiteral("ingredient_mascarpone"), QStringLiteral("ingredient_milk")}));
    // Equal lengths let one index address both a row and the insight it was built from.
    ASSERT_EQ(m_controller.insights().size(), m_controller.rows().size());

    struct Case
    {
        const char *fixture;
        qsizetype row;
        QString symbol;
        QColor color;
        QString chipKey;
        QString evidenceText;
    };
    // One case for each severity: a red octagon for "avoid", an orange triangle for "caution" and
    // a blue circle for "info".
    const Case cases[] = {
        {"non_vegan", 0, QStringLiteral("xmark.octagon.fill"), Theme::red(), QStringLiteral("ingredient_insight_avoid"),
            QStringLiteral("Evidence: E120")},
        {"cautions", 0, QStringLiteral("exclamationmark.triangle.fill"), Theme::orange(),
            QStringLiteral("ingredient_insight_caution"), QStringLiteral("Evidence: E471")},
        {"vegan", 0, QStringLiteral("info.circle.fill"), Theme::blue(), QStringLiteral("ingredient_insight_info"),
            QStringLiteral("Evidence: Vegan")},
    };
    // Only cautions: an additive of uncertain source and a wine, which may be fined with animal products.
    Product *cautions = product("no_data");
    // This edits the stored "no_data" fixture in place, so later lookups by that name see these
    // ingredients and additives.
    cautions->setIngredients(QStringLiteral("water, wine"));
    cautions->setAdditives_tags(QStringList {QStringLiteral("en:e471")});
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " row " + std::to_string(c.row));
        // "cautions" is no fixture name, so that case takes the product edited above.
        m_controller.setProduct(QLatin1String(c.fixture) == u"cautions" ? cautions : product(c.fixture));
        // Asserted first, so the at() calls below never read past the end of the list.
        ASSERT_GT(m_controller.rows().size(), c.row);
        const QVariantMap row = m_controller.rows().at(c.row).toMap();
        const IngredientInsight &insight = m_controller.insights().at(c.row);
        // A row takes its title and detail keys from the insight at the same index.
        EXPECT_EQ(row.value(QStringLiteral("titleKey")).toString(), insight.titleKey);
        EXPECT_EQ(row.value(QStringLiteral("detailKey")).toString(), insight.detailKey);
        EXPECT_EQ(row.value(QStringLiteral("symbol")).toString(), c.symbol);
        EXPECT_EQ(row.value(QStringLiteral("color")).value<QColor>(), c.color);
        EXPECT_EQ(row.value(QStringLiteral("chipKey")).toString(), c.chipKey);
        EXPECT_EQ(row.value(QStringLiteral("evidenceText")).toString(), c.evidenceText);
    }
}

TEST_F(IngredientInsightsControllerTest, EmptyUntilTheProductGivesSomethingToSay)
{
    Product *unknown = product("no_data");
    m_controller.setProduct(unknown);
    EXPECT_FALSE(m_controller.hasInsights());

    unknown->setIngredients(QStringLiteral("water, milk powder"));
    // Polled until true, so the test holds whether the controller rebuilds its rows at once or
    // later.
    ASSERT_TRUE(test::waitUntil([this] { return m_controller.hasInsights(); }));
    EXPECT_EQ(ids(), QStringList {QStringLiteral("ingredient_milk")});

    // A null product leaves the controller with no insights.
    m_controller.setProduct(nullptr);
    EXPECT_FALSE(m_controller.hasInsights());
}

} // namespace
} // namespace ostrel
