/*
 * Tests CompareProductsController against a fixture store built in a temporary directory from the
 * comparison products a, b, c and an unnamed one. Each test first calls open(), which builds the
 * store and gives its product view model to the controller. The helpers then read the model's
 * picks and the controller's tile grid back as fixture names, so each expectation compares plain
 * string lists. The tests cover picking by tapping, the history grid, a pick shared by two
 * entries, deletion, the empty state, badge cards, placeholder names and theme text colour.
 */
#include "info/CompareProductsController.h"

#include "CompareTestProducts.h"
#include "data/Nutriments.h"
#include "data/ScannedProduct.h"
#include "data/StoreContext.h"
#include "platform/Localisation.h"
#include "product/NutrientBadges.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace ostrel::test {
namespace {

class CompareProductsControllerTest : public ::testing::Test
{
protected:
    // ASSERT_TRUE inside a void helper only returns from the helper, so every test wraps open() in
    // ASSERT_NO_FATAL_FAILURE to stop when the temporary directory is unusable.
    void open(const QList<fixtures::FixtureProduct> &products)
    {
        ASSERT_TRUE(m_dir.isValid());
        // The controller is handed the model only after the store exists, because model()
        // dereferences m_store.
        m_store = std::make_unique<fixtures::FixtureStore>(m_dir.path(), products);
        m_controller.setProductViewModel(&model());
    }

    [[nodiscard]] ProductViewModel &model() const { return m_store->productViewModel(); }
    [[nodiscard]] Product *product(const QString &name) const { return m_store->product(name); }

    // Looks a product up by pointer identity across all fixture names and gives "?" when no name
    // maps to that pointer, so an unexpected product shows up in the failure output as text.
    [[nodiscard]] QString nameOf(const Product *picked) const
    {
        for (const QString &name : m_store->names()) {
            if (m_store->product(name) == picked)
                return name;
        }
        return QStringLiteral("?");
    }

    [[nodiscard]] QStringList picked() const
    {
        QStringList names;
        // Keeps the model's own order of the picks, so the rows below also check which pick is the
        // oldest.
        for (const Product *p : model().selectedProductsForComparison())
            names.append(nameOf(p));
        return names;
    }

    /// The tiles as "name" or "name*" when picked, in grid order.
    [[nodiscard]] QStringList tiles() const
    {
        const CompareTileModel &tiles = *m_controller.tiles();
        QStringList shown;
        // Walks the grid rows in order and reads each row's product through productAt() and its
        // star through PickedRole.
        for (int row = 0; row < tiles.rowCount(); ++row) {
            const QModelIndex index = tiles.index(row);
            const bool isPicked = tiles.data(index, CompareTileModel::PickedRole).toBool();
            shown.append(nameOf(tiles.productAt(row)) + (isPicked ? QStringLiteral("*") : QString()));
        }
        return shown;
    }

    // Members are built in declaration order, so the English Localisation exists before the store
    // and controller and is destroyed after them.
    Localisation m_english {QStringLiteral("en")};
    QTemporaryDir m_dir;
    std::unique_ptr<fixtures::FixtureStore> m_store;
    // Declared last, so it is destroyed first, while the store and its model still exist.
    CompareProductsController m_controller;
};

TEST_F(CompareProductsControllerTest, TapsPickUnpickAndOpenTheComparisonWhenTwoArePicked)
{
    ASSERT_NO_FATAL_FAILURE(open(comparedProducts()));
    struct Row
    {
        const char *name;
        QStringList taps;
        QStringList picked;
        int comparisons; // how often the comparison was asked for
        bool link;
    };
    // Trace of "unpick_then_pick_again": a picks a; b makes two and opens the comparison (1); b
    // unpicks b; c makes two again and opens it (2). Only a tap that leaves two picked opens the
    // comparison; an unpick never does.
    const Row rows[] = {
        {"first_pick", {"a"}, {"a"}, 0, false},
        {"second_pick_opens", {"a", "b"}, {"a", "b"}, 1, true},
        {"third_replaces_the_oldest_and_opens_again", {"a", "b", "c"}, {"b", "c"}, 2, true},
        {"fourth_too", {"a", "b", "c", "a"}, {"c", "a"}, 3, true},
        {"unpick_the_only_one", {"a", "a"}, {}, 0, false},
        {"unpick_one_of_two", {"a", "b", "a"}, {"b"}, 1, false},
        {"unpick_then_pick_again", {"a", "b", "b", "c"}, {"a", "c"}, 2, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from no picks, and the spy is created after the clearing, so only this
        // row's taps are counted.
        m_controller.clearSelection();
        QSignalSpy comparisons(&m_controller, &CompareProductsController::comparisonRequested);
        int opened = 0;
        for (const QString &tap : row.taps)
            opened += m_controller.toggleSelection(product(tap)) ? 1 : 0;
        EXPECT_EQ(picked(), row.picked);
        EXPECT_EQ(comparisons.count(), row.comparisons);
        EXPECT_EQ(opened, row.comparisons);
        EXPECT_EQ(m_controller.showsCompareLink(), row.link);
        // One badge card for each picked product.
        EXPECT_EQ(m_controller.badgeCards().size(), row.picked.size());
    }
    m_controller.clearSelection();
    EXPECT_TRUE(model().selectedProductsForComparison().isEmpty());
    // Clearing the picks leaves the grid as it was, only without stars.
    EXPECT_EQ(tiles(), (QStringList {"unnamed", "c", "b", "a"}));
}

TEST_F(CompareProductsControllerTest, GridShowsTheHistoryNewestFirstWithoutEntriesLackingAProduct)
{
    ASSERT_NO_FATAL_FAILURE(open(comparedProducts()));
    EXPECT_FALSE(m_controller.isEmpty());
    EXPECT_EQ(tiles(), (QStringList {"unnamed", "c", "b", "a"}));

    const CompareTileModel &grid = *m_controller.tiles();
    // Row 3 is the oldest entry, a, which has a stored name.
    EXPECT_EQ(grid.data(grid.index(3), CompareTileModel::NameRole).toString(), QStringLiteral("Apple crisps"));
    EXPECT_FALSE(grid.data(grid.index(3), CompareTileModel::NameIsPlaceholderRole).toBool());
    // Row 0 is the newest entry, the product stored without a name.
    EXPECT_TRUE(grid.data(grid.index(0), CompareTileModel::NameIsPlaceholderRole).toBool());

    // An entry whose product was deleted keeps its place in the history but gets no tile.
    StoreContext &context = *model().viewContext();
    // The product record is deleted and saved, while the history still holds four entries.
    context.deleteRecord(product(QStringLiteral("c")));
    ASSERT_TRUE(model().saveContext());
    EXPECT_EQ(model().scannedProducts().size(), 4);
    EXPECT_EQ(tiles(), (QStringList {"unnamed", "b", "a"}));
    EXPECT_FALSE(m_controller.isEmpty());
}

TEST_F(CompareProductsControllerTest, TwoEntriesOfOneProductShareTheirPick)
{
    ASSERT_NO_FATAL_FAILURE(open(comparedProducts()));
    StoreContext &context = *model().viewContext();
    // A new history entry for a makes a the newest, so it heads the grid at row 0 while its older
    // entry stays at row 4.
    ScannedProduct *again = context.createScannedProduct();
    again->setId(QUuid::createUuid());
    again->setProducts(product(QStringLiteral("a")));
    ASSERT_TRUE(model().saveContext());
    ASSERT_EQ(tiles(), (QStringList {"a", "unnamed", "c", "b", "a"}));

    const CompareTileModel &grid = *m_controller.tiles();
    // Picking works per product, so tapping either tile of a stars both of them.
    m_controller.toggleSelection(grid.productAt(0));
    EXPECT_EQ(tiles(), (QStringList {"a*", "unnamed", "c", "b", "a*"}));
    EXPECT_EQ(picked(), (QStringList {"a"}));
    // The older entry's tile unpicks the same product.
    m_controller.toggleSelection(grid.productAt(4));
    EXPECT_EQ(tiles(), (QStringList {"a", "unnamed", "c", "b", "a"}));
    EXPECT_TRUE(picked().isEmpty());
}

TEST_F(CompareProductsControllerTest, DeletingAPickedProductDropsItFromTheComparison)
{
    ASSERT_NO_FATAL_FAILURE(open(comparedProducts()));
    m_controller.toggleSelection(product(QStringLiteral("a")));
    m_controller.toggleSelection(product(QStringLiteral("b")));
    ASSERT_TRUE(m_controller.showsCompareLink());
    // The spy is created after the two picks, so it counts only the changes caused by the
    // deletion.
    QSignalSpy cards(&m_controller, &CompareProductsController::badgeCardsChanged);

    model().deleteProducts({1}); // b's only entry
    EXPECT_EQ(picked(), (QStringList {"a"}));
    EXPECT_FALSE(m_controller.showsCompareLink());
    // At least one change, not exactly one, because the deletion may notify more than once.
    EXPECT_GE(cards.count(), 1);
    ASSERT_EQ(m_controller.badgeCards().size(), 1);
    EXPECT_EQ(m_controller.badgeCards().first().toMap().value(QStringLiteral("name")).toString(),
        QStringLiteral("Apple crisps"));
    // The surviving pick, a, keeps its star.
    EXPECT_EQ(tiles(), (QStringList {"unnamed", "c", "a*"}));
}

TEST_F(CompareProductsControllerTest, EmptyHistoryShowsTheEmptyState)
{
    // An empty fixture list gives a store with no history at all.
    ASSERT_NO_FATAL_FAILURE(open({}));
    EXPECT_TRUE(m_controller.isEmpty());
    EXPECT_EQ(m_controller.tiles()->rowCount(), 0);
    EXPECT_FALSE(m_controller.showsCompareLink());

    // The invitation's button asks for the scan tab on every tap, not only the first.
    QSignalSpy requests(&m_controller, &CompareProductsController::scanRequested);
    m_controller.startScanning();
    m_controller.startScanning();
    EXPECT_EQ(requests.count(), 2);
}

TEST_F(CompareProductsControllerTest, EmptiedHistoryShowsTheEmptyStateAndDropsThePicks)
{
    ASSERT_NO_FATAL_FAILURE(open(comparedProducts()));
    m_controller.toggleSelection(product(QStringLiteral("a")));
    m_controller.toggleSelection(product(QStringLiteral("c")));
    // Created after the picks, so it only sees the changes caused by emptying the history.
    QSignalSpy history(&m_controller, &CompareProductsController::historyChanged);
    model().deleteProducts({0, 1, 2, 3});
    EXPECT_GE(history.count(), 1);
    EXPECT_TRUE(m_controller.isEmpty());
    EXPECT_TRUE(picked().isEmpty());
    EXPECT_FALSE(m_controller.showsCompareLink());
}

TEST_F(CompareProductsControllerTest, BadgeCardsUseTheSharedRulesNotTheComparisonsOwn)
{
    ASSERT_NO_FATAL_FAILURE(open(comparedProducts()));
    // c sits exactly on the bounds: 7 g sugar, 20 g fat, 200 kcal, 80 g protein. The shared rules give it
    // none of those badges; only "no alcohol" is left.
    m_controller.toggleSelection(product(QStringLiteral("c")));
    // Cards follow the order of the picks: c's card comes first and the unnamed product's second.
    m_controller.toggleSelection(product(QStringLiteral("unnamed")));
    const QVariantList cards = m_controller.badgeCards();
    ASSERT_EQ(cards.size(), 2);
    const QVariantMap first = cards.at(0).toMap();
    EXPECT_EQ(first.value(QStringLiteral("name")).toString(), QStringLiteral("Cocoa drink"));
    EXPECT_EQ(first.value(QStringLiteral("positive")).toMap(),
        (QVariantMap {{"sugar", ""}, {"fat", ""}, {"alcohol", "no_alcohol"}, {"calories", ""}, {"protein", ""}}));
    EXPECT_EQ(first.value(QStringLiteral("negative")).toMap(),
        (QVariantMap {{"sugar", ""}, {"fat", ""}, {"alcohol", ""}, {"calories", ""}, {"protein", ""}}));
    EXPECT_EQ(first.value(QStringLiteral("product")).value<Product *>(), product(QStringLiteral("c")));
    const QVariantMap second = cards.at(1).toMap();
    EXPECT_TRUE(second.value(QStringLiteral("nameIsPlaceholder")).toBool());

    // A product that gives no values earns no badge at all, as on the detail screen.
    model().viewContext()->deleteRecord(product(QStringLiteral("c"))->nutriments());
    const QVariantMap bare = m_controller.badgeCards().at(0).toMap();
    EXPECT_EQ(bare.value(QStringLiteral("positive")).toMap(), NutrientBadges::toVariantMap(NutrientBadges::emptyMap()));
    EXPECT_EQ(bare.value(QStringLiteral("negative")).toMap(), NutrientBadges::toVariantMap(NutrientBadges::emptyMap()));
    EXPECT_FALSE(bare.value(QStringLiteral("valuesStated")).toBool());
    // cards is the list taken before the deletion; its second entry, the unnamed product, still
    // states values.
    EXPECT_TRUE(cards.at(1).toMap().value(QStringLiteral("valuesStated")).toBool());
}

TEST_F(CompareProductsControllerTest, ANameWithNothingToSeeHeadsTheTileAndTheBadgeCardAsNoName)
{
    ASSERT_NO_FATAL_FAILURE(open(comparedProducts()));
    m_controller.toggleSelection(product(QStringLiteral("a")));
    m_controller.toggleSelection(product(QStringLiteral("b")));
    const CompareTileModel &grid = *m_controller.tiles();
    const QModelIndex tile = grid.index(3); // a, the oldest
    ASSERT_EQ(grid.productAt(3), product(QStringLiteral("a")));
    // Each stored name case gives the value to store, the text expected on screen and whether that
    // text is a placeholder.
    for (const StoredName &name : storedNames()) {
        SCOPED_TRACE(name.tag);
        // A fresh spy for each name, so only this edit's notifications are inspected.
        QSignalSpy edited(&grid, &CompareTileModel::dataChanged);
        product(QStringLiteral("a"))->setProduct_name(name.stored);
        const QString shown = name.shown();

        EXPECT_EQ(grid.data(tile, CompareTileModel::NameIsPlaceholderRole).toBool(), name.placeholder);
        EXPECT_EQ(grid.data(tile, CompareTileModel::NameRole).toString(), shown);
        // The tile hears of the change in both roles, or it would keep its old heading.
        const bool told = std::any_of(edited.cbegin(), edited.cend(), [&](const QList<QVariant> &signal) {
            return signal.at(0).toModelIndex() == tile
                && signal.at(2).value<QList<int>>().contains(CompareTileModel::NameIsPlaceholderRole);
        });
        EXPECT_TRUE(told);

        // Card 0 is a, because a was picked first.
        const QVariantMap card = m_controller.badgeCards().at(0).toMap();
        EXPECT_EQ(card.value(QStringLiteral("nameIsPlaceholder")).toBool(), name.placeholder);
        EXPECT_EQ(card.value(QStringLiteral("name")).toString(), shown);
    }
}

TEST_F(CompareProductsControllerTest, TextColourFollowsTheTheme)
{
    ASSERT_NO_FATAL_FAILURE(open(comparedProducts()));
    struct Row
    {
        const char *theme;
        QColor expected;
    };
    // Black is the only theme here that gives white text; every lighter theme gives black.
    const Row rows[] = {
        {"White", Qt::black},
        {"Blue", Qt::black},
        {"Purple", Qt::black},
        {"Yellow", Qt::black},
        {"Black", Qt::white},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.theme);
        model().setSelectedColorName(QString::fromLatin1(row.theme));
        EXPECT_EQ(m_controller.textColor(), row.expected);
    }
}

} // namespace
} // namespace ostrel::test
