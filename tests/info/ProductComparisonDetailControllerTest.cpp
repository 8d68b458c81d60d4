/*
 * Tests ProductComparisonDetailController, which follows the model's products picked for
 * comparison and offers up to two columns of nutrient rows plus a card naming the healthier pick.
 * Each test first calls open(), which builds a fixture store in a temporary directory and gives
 * its model to the controller. pick() replaces the whole selection directly on the model instead
 * of tapping tiles, and rows() flattens a column into "key value mark" strings. The tests cover
 * which columns and card exist, value texts and marks, missing values, how the verdict counts,
 * following edits to the picked products, placeholder names and theme colours.
 */
#include "info/ProductComparisonDetailController.h"

#include "CompareTestProducts.h"
#include "data/Nutriments.h"
#include "data/StoreContext.h"
#include "platform/Localisation.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace ostrel::test {
namespace {

class ProductComparisonDetailControllerTest : public ::testing::Test
{
protected:
    // As in the other controller tests, this must be wrapped in ASSERT_NO_FATAL_FAILURE so a
    // failed directory check stops the test; the controller is set only after the store exists.
    void open(const QList<fixtures::FixtureProduct> &products)
    {
        ASSERT_TRUE(m_dir.isValid());
        m_store = std::make_unique<fixtures::FixtureStore>(m_dir.path(), products);
        m_controller.setProductViewModel(&model());
    }

    [[nodiscard]] ProductViewModel &model() const { return m_store->productViewModel(); }
    [[nodiscard]] Product *product(const char *name) const { return m_store->product(QString::fromLatin1(name)); }

    // Replaces the selection as a whole, so an empty list clears every pick and each call
    // overrides the one before.
    void pick(std::initializer_list<const char *> names)
    {
        QList<Product *> products;
        for (const char *name : names)
            products.append(product(name));
        model().setSelectedProductsForComparison(products);
    }

    /// A column's rows as "key value mark", e.g. "sugar 7.0 g bad".
    static QStringList rows(const QVariantMap &column)
    {
        QStringList shown;
        for (const QVariant &row : column.value(QStringLiteral("rows")).toList()) {
            const QVariantMap map = row.toMap();
            shown.append(QStringList {map.value(QStringLiteral("key")).toString(),
                map.value(QStringLiteral("valueText")).toString(), map.value(QStringLiteral("mark")).toString()}
                             .join(QLatin1Char(' '))
                             .trimmed());
        }
        return shown;
    }

    // Built first and destroyed last, around the store and controller declared after it.
    Localisation m_english {QStringLiteral("en")};
    QTemporaryDir m_dir;
    std::unique_ptr<fixtures::FixtureStore> m_store;
    ProductComparisonDetailController m_controller;
};

TEST_F(ProductComparisonDetailControllerTest, ShowsAColumnPerPickAndTheCardOnlyForTwo)
{
    ASSERT_NO_FATAL_FAILURE(open(comparedProducts()));
    struct Row
    {
        const char *name;
        std::initializer_list<const char *> picks;
        bool first, second, card;
    };
    // The card and a pick index of 0 or more only appear when exactly two products are picked;
    // with fewer, pickIndex() is below zero.
    const Row rows[] = {
        {"nothing_picked", {}, false, false, false},
        {"one_picked", {"a"}, true, false, false},
        {"two_picked", {"a", "b"}, true, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        pick(row.picks);
        EXPECT_EQ(m_controller.hasFirst(), row.first);
        EXPECT_EQ(m_controller.hasSecond(), row.second);
        EXPECT_EQ(m_controller.hasPick(), row.card);
        EXPECT_EQ(m_controller.pickIndex() >= 0, row.card);
    }
}

TEST_F(ProductComparisonDetailControllerTest, RowsShowTheValuesAndTheirMarks)
{
    ASSERT_NO_FATAL_FAILURE(open(comparedProducts()));
    // c is picked first, so it fills the first column.
    pick({"c", "a"});
    // c sits on every bound: 7 g sugar and 20 g fat are bad here, 200 kcal is neither, 80 g protein good.
    EXPECT_EQ(rows(m_controller.firstColumn()),
        (QStringList {
            "sugar 7.0 g bad", "fat 20.0 g bad", "calories 200.0 kcal", "alcohol 0.0 % good", "protein 80.0 g good"}));
    EXPECT_EQ(m_controller.firstColumn().value(QStringLiteral("name")).toString(), QStringLiteral("Cocoa drink"));
    const QVariantMap firstRow = m_controller.firstColumn().value(QStringLiteral("rows")).toList().at(0).toMap();
    // The row carries a label key for its heading besides the short key used in the strings above.
    EXPECT_EQ(firstRow.value(QStringLiteral("labelKey")).toString(), QStringLiteral("sugar_nutriments"));
}

TEST_F(ProductComparisonDetailControllerTest, AValueNotGivenShowsNAAndEarnsNoMark)
{
    ASSERT_NO_FATAL_FAILURE(open(comparedProducts()));
    Product *a = product("a");
    // a: 3 g sugar and 10 g protein, penalty 0; b the same penalty but less sugar.
    model().viewContext()->deleteRecord(a->nutriments());
    ASSERT_EQ(a->nutriments(), nullptr);
    pick({"b", "a"});
    // a was picked second, so its rows are in the second column.
    EXPECT_EQ(rows(m_controller.secondColumn()),
        (QStringList {"sugar N/A", "fat N/A", "calories N/A", "alcohol N/A", "protein N/A"}));
    // a gives no value to weigh: neither product is named healthier.
    EXPECT_EQ(m_controller.pickIndex(), -1);
    EXPECT_FALSE(m_controller.hasPick());

    // A record giving sugar and fat only: no "no alcohol", no "no protein" from what it leaves out.
    Nutriments *some = model().viewContext()->createNutriments();
    some->setSugars(3);
    some->setFat(25);
    a->setNutriments(some);
    EXPECT_EQ(rows(m_controller.secondColumn()),
        (QStringList {"sugar 3.0 g good", "fat 25.0 g bad", "calories N/A", "alcohol N/A", "protein N/A"}));
    // a pays 1 for its fat; b wins.
    EXPECT_EQ(m_controller.pickIndex(), 0);
    EXPECT_EQ(m_controller.goodPointKeys(),
        (QStringList {"low_sugar", "low_fat", "low_calories", "no_alcohol", "contains_protein"}));
}

TEST_F(ProductComparisonDetailControllerTest, HealthierPickWeighsTheVerdict)
{
    // The hand-made non-vegan cake has findings, alcohol and high values; the vegan drink none.
    ASSERT_NO_FATAL_FAILURE(open(fixtures::handmadeProducts()));
    // The non-vegan product goes first and the vegan drink second, so a win for the drink is index
    // 1.
    pick({"non_vegan", "vegan"});
    ASSERT_TRUE(m_controller.hasPick());
    EXPECT_EQ(m_controller.pickIndex(), 1);
    EXPECT_EQ(m_controller.pickName(), QStringLiteral("Oat & Hazelnut Drink"));
    EXPECT_FALSE(m_controller.pickNameIsPlaceholder());
    EXPECT_EQ(m_controller.goodPointKeys(),
        (QStringList {"low_sugar", "low_fat", "low_calories", "no_alcohol", "contains_protein"}));
}

TEST_F(ProductComparisonDetailControllerTest, FollowsThePicksAndTheirValues)
{
    ASSERT_NO_FATAL_FAILURE(open(comparedProducts()));
    pick({"a", "b"});
    ASSERT_EQ(m_controller.pickIndex(), 1); // equal penalties, b has less sugar
    // Created after the first pick, so it only counts changes caused by the edits below.
    QSignalSpy changed(&m_controller, &ProductComparisonDetailController::comparisonChanged);

    product("b")->nutriments()->setSugars(12); // b now pays for high sugar
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(m_controller.pickIndex(), 0);
    EXPECT_EQ(rows(m_controller.secondColumn()).first(), QStringLiteral("sugar 12.0 g bad"));

    // With two already picked, adding a third drops the oldest, a, leaving b first and the unnamed
    // product second.
    model().addToComparison(product("unnamed"));
    EXPECT_EQ(m_controller.firstColumn().value(QStringLiteral("name")).toString(), QStringLiteral("Bean chips"));
    EXPECT_TRUE(m_controller.secondColumn().value(QStringLiteral("nameIsPlaceholder")).toBool());
    // The unnamed product pays nothing, while b now pays 1 for its 12 g of sugar, so the second
    // column wins.
    EXPECT_EQ(m_controller.pickIndex(), 1);
    EXPECT_TRUE(m_controller.pickNameIsPlaceholder());

    // The product that left the comparison no longer moves it.
    changed.clear();
    // a is no longer picked, so editing its values must not emit comparisonChanged.
    product("a")->nutriments()->setSugars(1);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ProductComparisonDetailControllerTest, ANameWithNothingToSeeHeadsTheColumnAndTheCardAsNoName)
{
    ASSERT_NO_FATAL_FAILURE(open(comparedProducts()));
    pick({"a", "b"});
    ASSERT_EQ(m_controller.pickIndex(), 1); // b, with less sugar
    for (const StoredName &name : storedNames()) {
        SCOPED_TRACE(name.tag);
        product("b")->setProduct_name(name.stored);
        const QString shown = name.shown();
        // The column is read again after each name change, so it reflects the name stored just
        // before.
        const QVariantMap column = m_controller.secondColumn();
        EXPECT_EQ(column.value(QStringLiteral("nameIsPlaceholder")).toBool(), name.placeholder);
        EXPECT_EQ(column.value(QStringLiteral("name")).toString(), shown);
        EXPECT_EQ(m_controller.pickNameIsPlaceholder(), name.placeholder);
        EXPECT_EQ(m_controller.pickName(), shown);
    }
}

TEST_F(ProductComparisonDetailControllerTest, ThemeDecidesTextColourAndRowOpacity)
{
    ASSERT_NO_FATAL_FAILURE(open(comparedProducts()));
    pick({"c", "a"});
    struct Row
    {
        const char *theme;
        QColor text;
        qreal opacity;
    };
    // Both marked colours are faint on the light themes (alpha 0.15) and stronger on Black (0.5).
    const Row rows[] = {
        {"White", Qt::black, 0.15},
        {"Blue", Qt::black, 0.15},
        {"Purple", Qt::black, 0.15},
        {"Yellow", Qt::black, 0.15},
        {"Black", Qt::white, 0.5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.theme);
        model().setSelectedColorName(QString::fromLatin1(row.theme));
        EXPECT_EQ(m_controller.textColor(), row.text);
        const QVariantList shown = m_controller.firstColumn().value(QStringLiteral("rows")).toList();
        // For c, row 0 is sugar (bad), row 2 is calories (neither) and row 3 is alcohol (good).
        const QColor bad = shown.at(0).toMap().value(QStringLiteral("color")).value<QColor>();
        const QColor none = shown.at(2).toMap().value(QStringLiteral("color")).value<QColor>();
        const QColor good = shown.at(3).toMap().value(QStringLiteral("color")).value<QColor>();
        EXPECT_NEAR(bad.alphaF(), row.opacity, 0.01);
        EXPECT_NEAR(good.alphaF(), row.opacity, 0.01);
        // A row with no mark gets a fully transparent colour.
        EXPECT_EQ(none.alpha(), 0);
        // The bad colour leans red and the good colour leans green.
        EXPECT_GT(bad.red(), bad.green());
        EXPECT_GT(good.green(), good.red());
    }
}

} // namespace
} // namespace ostrel::test
