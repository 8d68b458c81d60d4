#include "product/ResultController.h"

#include "FixtureStoreTest.h"

#include "data/Nutriments.h"
#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "data/StoreContext.h"
#include "data/VerdictCache.h"
#include "platform/Theme.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

class ResultControllerTest : public test::FixtureStoreTest
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open(test::productsWithDatabaseVerdict())); }

    // The card computes its verdict itself, or takes it from the view model's verdict cache: both must
    // show the same.
    [[nodiscard]] QList<ProductViewModel *> viewModels() const { return {nullptr, &m_store->productViewModel()}; }

    static QStringList findings(const ResultController &controller)
    {
        QStringList list;
        for (const QVariant &row : controller.findingRows())
            list.append(row.toMap().value(QStringLiteral("finding")).toString());
        return list;
    }
};

TEST_F(ResultControllerTest, ShowsTheUnknownPlaceholderUntilTheCardAppears)
{
    for (ProductViewModel *model : viewModels()) {
        // Even with the verdict kept in the cache: the card shows it only once it is on screen.
        SCOPED_TRACE(model ? "cache" : "own");
        ResultController controller;
        controller.setProductViewModel(model);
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
        // Ordered without regard to case; warnings (E322, E471, the wine) merged with the reasons.
        {"non_vegan", QStringLiteral("nonVegan"), Theme::red(), QStringLiteral("non_vegan_prod"),
            {QStringLiteral("E120"), QStringLiteral("E322"), QStringLiteral("E471"), QStringLiteral("eggs"),
                QStringLiteral("gelatine"), QStringLiteral("honey"), QStringLiteral("mascarpone"),
                QStringLiteral("milk"), QStringLiteral("wine")},
            true},
        {"vegan", QStringLiteral("vegan"), Theme::green(), QStringLiteral("vegan_prod"),
            {QStringLiteral("Marked as vegan")}, true},
        // The database's own finding is the header's statement already: no findings block.
        {"database_says", QStringLiteral("nonVegan"), Theme::red(), QStringLiteral("non_vegan_prod"), {}, false},
        // An unknown verdict has a finding, but never shows it.
        {"no_data", QStringLiteral("unknown"), Theme::gray(), QStringLiteral("no_info_prod"),
            {QStringLiteral("Not enough info")}, false},
    };
    for (ProductViewModel *model : viewModels()) {
        SCOPED_TRACE(model ? "cache" : "own");
        for (const Case &c : cases) {
            SCOPED_TRACE(c.fixture);
            ResultController controller;
            controller.setProductViewModel(model);
            controller.setProduct(product(c.fixture));
            controller.appear();
            EXPECT_EQ(controller.status(), c.status);
            EXPECT_EQ(controller.statusColor(), c.color);
            EXPECT_EQ(controller.titleKey(), c.titleKey);
            EXPECT_EQ(findings(controller), c.findings);
            EXPECT_EQ(controller.showsFindings(), c.showsFindings);
        }

        ResultController controller;
        controller.setProductViewModel(model);
        controller.setProduct(product("non_vegan"));
        controller.appear();
        const QVariantMap first = controller.findingRows().constFirst().toMap();
        EXPECT_EQ(first.value(QStringLiteral("explanation")).toString(),
            QStringLiteral("This additive is made from animals."));
    }
}

TEST_F(ResultControllerTest, KeepsItsVerdictUntilTheNextAppearance)
{
    // With the cache, the edit must retire the verdict it keeps of the product's former state.
    ResultController controller;
    controller.setProductViewModel(&m_store->productViewModel());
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

    // So does a card that computes the verdict itself.
    ResultController alone;
    alone.setProduct(oatDrink);
    alone.appear();
    EXPECT_EQ(alone.verdict(), controller.verdict());
}

TEST_F(ResultControllerTest, TakesTheVerdictFromTheViewModelsCacheInTheCurrentLanguage)
{
    VerdictCache &cache = *m_store->productViewModel().verdictCache();
    cache.prepare({}); // forgets every analysis kept so far
    ASSERT_EQ(cache.size(), 0);

    ResultController alone;
    alone.setProduct(product("non_vegan"));
    alone.appear();
    EXPECT_EQ(cache.size(), 0);

    ResultController shared;
    shared.setProductViewModel(&m_store->productViewModel());
    shared.setProduct(product("non_vegan"));
    shared.appear();
    EXPECT_EQ(cache.size(), 1);
    EXPECT_EQ(shared.verdict(), alone.verdict());

    // Without tables every text is its key: the next appearance shows the findings in that language.
    m_english.clear();
    shared.appear();
    EXPECT_EQ(shared.findingRows().constFirst().toMap().value(QStringLiteral("explanation")).toString(),
        QStringLiteral("additive_non_vegan_warning"));
}

TEST_F(ResultControllerTest, AlcoholRowFollowsTheNutrientValues)
{
    ResultController controller;
    // No nutrient record at all: nothing is known of alcohol.
    Product *scanned = product("no_data");
    scanned->setNutriments(nullptr);
    controller.setProduct(scanned);
    EXPECT_EQ(controller.alcoholColor(), Theme::gray());
    EXPECT_EQ(controller.alcoholText(), QStringLiteral("The product gives no alcohol content."));

    Product *oatDrink = product("vegan");
    controller.setProduct(oatDrink);
    int alcoholChanges = 0;
    QObject::connect(&controller, &ResultController::alcoholChanged, [&alcoholChanges] { ++alcoholChanges; });
    const QString wine = QStringLiteral("Made with wine, beer or a spirit; the label gives no alcohol content.");
    const QString notGiven = QStringLiteral("The product gives no alcohol content.");
    // Each case a record that gives its sugars, and its alcohol only where one is named.
    const std::tuple<std::optional<double>, QString, QColor, QString> cases[] = {
        {0.0, QStringLiteral("oats, water"), Theme::green(), QStringLiteral("No alcohol")},
        {-2.0, QStringLiteral("oats, water"), Theme::green(), QStringLiteral("No alcohol")},
        {0.5, QStringLiteral("oats, water"), Theme::orange(), QStringLiteral("Contains alcohol")},
        // Other values given, alcohol left out: nothing is said of it.
        {std::nullopt, QStringLiteral("oats, water"), Theme::gray(), notGiven},
        {std::nullopt, QStringLiteral("cream, white wine 8%, shallots"), Theme::orange(), wine},
        // A stated 0 beside a wine is more likely a filled-in default than a measurement.
        {0.0, QStringLiteral("cream, white wine 8%, shallots"), Theme::orange(), wine},
        {0.5, QStringLiteral("cream, white wine 8%, shallots"), Theme::orange(), QStringLiteral("Contains alcohol")},
        {0.0, QStringLiteral("oats, water. May contain traces of wine."), Theme::green(), QStringLiteral("No alcohol")},
    };
    for (const auto &[alcohol, ingredients, color, text] : cases) {
        SCOPED_TRACE(ingredients.toStdString() + " " + (alcohol ? std::to_string(*alcohol) : "not given"));
        oatDrink->setIngredients(ingredients);
        Nutriments *nutriments = oatDrink->context()->createNutriments();
        nutriments->setSugars(3);
        if (alcohol)
            nutriments->setAlcohol(*alcohol);
        oatDrink->setNutriments(nutriments);
        EXPECT_EQ(controller.alcoholColor(), color);
        EXPECT_EQ(controller.alcoholText(), text);
    }
    EXPECT_GE(alcoholChanges, 2);
}

// "May contain" has three causes the card tells apart: traces named in a cross-contact statement, wine, beer
// or spirits, and additives of uncertain source; the reason rows already name them, the description agrees.
TEST_F(ResultControllerTest, AMayContainVerdictSaysWhatItIsAbout)
{
    struct Case
    {
        const char *name;
        QString ingredients;
        QStringList additives;
        QString descriptionKey;
    };
    const Case cases[] = {
        {"traces only", QStringLiteral("oats, water, salt. May contain milk."), {},
            QStringLiteral("may_contain_traces_desc")},
        {"wine only", QStringLiteral("tomatoes, red wine, basil"), {}, QStringLiteral("may_contain_alcohol_desc")},
        {"an uncertain additive", QStringLiteral("sugar, emulsifier (E471)"), {QStringLiteral("en:e471")},
            QStringLiteral("may_contain_desc")},
        {"wine and traces", QStringLiteral("tomatoes, red wine. May contain milk."), {},
            QStringLiteral("may_contain_several_desc")},
    };
    for (ProductViewModel *model : viewModels()) {
        SCOPED_TRACE(model ? "cache" : "own");
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            Product *sauce = product("no_data");
            sauce->setIngredients(c.ingredients);
            sauce->setAdditives_tags(c.additives);
            ResultController controller;
            controller.setProductViewModel(model);
            controller.setProduct(sauce);
            controller.appear();
            EXPECT_EQ(controller.status(), QStringLiteral("mayContain"));
            EXPECT_EQ(controller.descriptionKey(), c.descriptionKey);
        }
    }
    // Other statuses keep their own description.
    ResultController controller;
    controller.setProduct(product("non_vegan"));
    controller.appear();
    EXPECT_EQ(controller.descriptionKey(), QStringLiteral("non_vegan_desc"));
}

} // namespace
} // namespace ostrel
