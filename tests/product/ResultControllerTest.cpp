#include "product/ResultController.h"

#include "FixtureProducts.h"

#include "data/Nutriments.h"
#include "data/Product.h"
#include "platform/Localisation.h"
#include "platform/Theme.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace ostrel {
namespace {

// The hand-made products and one that the product database itself calls non-vegan.
QList<fixtures::FixtureProduct> products()
{
    ApiProduct databaseSays;
    databaseSays.code = QStringLiteral("4000000000011");
    databaseSays.product_name = QStringLiteral("Cheese crackers");
    databaseSays.ingredients_text = QStringLiteral("wheat flour, cheese 20%, E471");
    databaseSays.additives_tags = QStringList {QStringLiteral("en:e471")};
    databaseSays.ingredients_analysis_tags = QStringList {QStringLiteral("en:non-vegan")};
    return fixtures::handmadeProducts()
        + QList<fixtures::FixtureProduct> {{QStringLiteral("database_says"), databaseSays}};
}

class ResultControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_store = std::make_unique<fixtures::FixtureStore>(m_dir.path(), products());
    }

    Product *product(const char *name) const { return m_store->product(QString::fromLatin1(name)); }

    static QStringList findings(const ResultController &controller)
    {
        QStringList list;
        for (const QVariant &row : controller.findingRows())
            list.append(row.toMap().value(QStringLiteral("finding")).toString());
        return list;
    }

    Localisation m_english {QStringLiteral("en")};
    QTemporaryDir m_dir;
    std::unique_ptr<fixtures::FixtureStore> m_store;
};

TEST_F(ResultControllerTest, ShowsTheUnknownPlaceholderUntilTheCardAppears)
{
    ResultController controller;
    controller.setProduct(product("non_vegan"));

    EXPECT_EQ(controller.status(), QStringLiteral("unknown"));
    EXPECT_EQ(controller.statusColor(), Theme::gray());
    EXPECT_EQ(controller.statusSymbol(), QStringLiteral("exclamationmark.circle.fill"));
    EXPECT_EQ(controller.titleKey(), QStringLiteral("no_info_prod"));
    EXPECT_EQ(controller.descriptionKey(), QStringLiteral("no_info_desc"));
    EXPECT_FALSE(controller.showsFindings());
    // The alcohol row does not wait: 1.8 g per 100 g.
    EXPECT_EQ(controller.alcoholColor(), Theme::orange());
    EXPECT_EQ(controller.alcoholText(), QStringLiteral("Contains alcohol"));
}

TEST_F(ResultControllerTest, AppearingComputesTheVerdictAndItsFindingRows)
{
    struct Case
    {
        const char *fixture;
        QString status;
        QColor color;
        QString titleKey;
        QStringList findings;
        bool showsFindings;
    };
    const Case cases[] = {
        // Ordered without regard to case; warnings (E322, E471) merged with the reasons.
        {"non_vegan", QStringLiteral("nonVegan"), Theme::red(), QStringLiteral("non_vegan_prod"),
            {QStringLiteral("E120"), QStringLiteral("E322"), QStringLiteral("E471"), QStringLiteral("eggs"),
                QStringLiteral("milk"), QStringLiteral("wine")},
            true},
        {"vegan", QStringLiteral("vegan"), Theme::green(), QStringLiteral("vegan_prod"),
            {QStringLiteral("Marked as vegan")}, true},
        // The database's own finding is the header's statement already: no findings block.
        {"database_says", QStringLiteral("nonVegan"), Theme::red(), QStringLiteral("non_vegan_prod"), {}, false},
        // An unknown verdict has a finding, but never shows it.
        {"no_data", QStringLiteral("unknown"), Theme::gray(), QStringLiteral("no_info_prod"),
            {QStringLiteral("Not enough information to decide")}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        ResultController controller;
        controller.setProduct(product(c.fixture));
        controller.appear();
        EXPECT_EQ(controller.status(), c.status);
        EXPECT_EQ(controller.statusColor(), c.color);
        EXPECT_EQ(controller.titleKey(), c.titleKey);
        EXPECT_EQ(findings(controller), c.findings);
        EXPECT_EQ(controller.showsFindings(), c.showsFindings);
    }

    ResultController controller;
    controller.setProduct(product("non_vegan"));
    controller.appear();
    const QVariantMap first = controller.findingRows().constFirst().toMap();
    EXPECT_EQ(
        first.value(QStringLiteral("explanation")).toString(), QStringLiteral("This additive is made from animals."));
}

TEST_F(ResultControllerTest, KeepsItsVerdictUntilTheNextAppearance)
{
    ResultController controller;
    Product *oatDrink = product("vegan");
    controller.setProduct(oatDrink);
    controller.appear();
    ASSERT_EQ(controller.status(), QStringLiteral("vegan"));

    int verdictChanges = 0;
    QObject::connect(&controller, &ResultController::verdictChanged, [&verdictChanges] { ++verdictChanges; });
    oatDrink->setIngredients_analysis_tags(std::nullopt);
    oatDrink->setLabels(std::nullopt);
    oatDrink->setIngredients(QStringLiteral("water, oats, milk"));
    EXPECT_EQ(controller.status(), QStringLiteral("vegan"));
    EXPECT_EQ(verdictChanges, 0);

    // Coming back to the screen computes it from the product as it is now.
    controller.appear();
    EXPECT_EQ(controller.status(), QStringLiteral("nonVegan"));
    EXPECT_EQ(findings(controller), QStringList {QStringLiteral("milk")});
    EXPECT_EQ(verdictChanges, 1);
}

TEST_F(ResultControllerTest, AlcoholRowFollowsTheNutrientValues)
{
    ResultController controller;
    controller.setProduct(product("no_data")); // no nutrient record at all
    EXPECT_EQ(controller.alcoholColor(), Theme::green());
    EXPECT_EQ(controller.alcoholText(), QStringLiteral("No alcohol"));

    Product *oatDrink = product("vegan");
    controller.setProduct(oatDrink);
    int alcoholChanges = 0;
    QObject::connect(&controller, &ResultController::alcoholChanged, [&alcoholChanges] { ++alcoholChanges; });
    const std::tuple<double, QColor, QString> cases[] = {
        {0.0, Theme::green(), QStringLiteral("No alcohol")},
        {-2.0, Theme::green(), QStringLiteral("No alcohol")},
        {0.5, Theme::orange(), QStringLiteral("Contains alcohol")},
    };
    for (const auto &[alcohol, color, text] : cases) {
        SCOPED_TRACE(alcohol);
        oatDrink->nutriments()->setAlcohol(alcohol);
        EXPECT_EQ(controller.alcoholColor(), color);
        EXPECT_EQ(controller.alcoholText(), text);
    }
    EXPECT_GE(alcoholChanges, 2);
}

} // namespace
} // namespace ostrel
