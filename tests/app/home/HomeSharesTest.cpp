#include "app/home/HomeShares.h"

#include "HomeTestHistory.h"
#include "WaitUntil.h"
#include "data/VerdictCache.h"
#include "platform/Localisation.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ostrel::test {
namespace {

// The percentages come from the counts: the share as a double times 100 falls just below 58 for 29 of 50,
// and a cut of that would show 57.
TEST(HomeSharesTest, PercentagesAreCutFromTheCountsNotFromTheShares)
{
    struct Row
    {
        const char *name;
        HomeTally tally;
        HomeShares expected;
    };
    const Row rows[] = {
        {"two_of_three_cut_not_rounded", {3, 2, 1}, {2.0 / 3, 1.0 / 3, 66, 33}},
        {"twenty_nine_of_fifty", {50, 29, 21}, {0.58, 0.42, 58, 42}},
        {"fifty_seven_of_hundred", {100, 57, 14}, {0.57, 0.14, 57, 14}},
        {"none", {7, 0, 0}, {0, 0, 0, 0}},
        {"all", {4, 4, 4}, {1, 1, 100, 100}},
        {"empty_history", {0, 0, 0}, {0, 0, 0, 0}},
        {"one_of_ten_thousand_and_one", {10'001, 1, 10'000}, {1.0 / 10'001, 10'000.0 / 10'001, 0, 99}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const HomeShares shares = homeShares(row.tally);
        EXPECT_EQ(shares.nonVeganPercent, row.expected.nonVeganPercent);
        EXPECT_EQ(shares.veganPercent, row.expected.veganPercent);
        EXPECT_DOUBLE_EQ(shares.nonVeganShare, row.expected.nonVeganShare);
        EXPECT_DOUBLE_EQ(shares.veganShare, row.expected.veganShare);
    }
}

// The counting tests below rest on these products having the verdicts they are named after.
TEST(HomeSharesTest, TestProductsHaveTheVerdictsTheyAreNamedAfter)
{
    const Localisation english(QStringLiteral("en"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto store = storeWith(folder.path(),
        {entry(Verdict::vegan), entry(Verdict::nonVegan), entry(Verdict::mayContain), entry(Verdict::unknown)});
    ProductViewModel &model = store->productViewModel();
    const VeganVerdict::Status expected[] = {VeganVerdict::Status::vegan, VeganVerdict::Status::nonVegan,
        VeganVerdict::Status::mayContain, VeganVerdict::Status::unknown};
    ASSERT_EQ(model.scannedProducts().size(), 4);
    for (qsizetype i = 0; i < 4; ++i)
        EXPECT_EQ(model.verdictCache()->verdict(*model.scannedProducts().at(i)->products()).status, expected[i]) << i;
}

TEST(HomeSharesTest, HistoryIsCountedByVerdictAndAlcohol)
{
    const Localisation english(QStringLiteral("en"));
    struct Row
    {
        const char *name;
        QList<HistoryEntry> history;
        HomeTally expected;
    };
    const Row rows[] = {
        {"empty", {}, {0, 0, 0}},
        // The alcoholic non-vegan product counts once; the alcoholic one that may contain animal products
        // counts as non-vegan; the entry without a product counts in neither.
        {"four_entries",
            {entry(Verdict::nonVegan, 4.5), entry(Verdict::vegan, 0), entry(Verdict::mayContain, 0.5),
                entryWithoutProduct()},
            {4, 2, 1}},
        {"three_alcoholic_non_vegans_never_more_than_all",
            {entry(Verdict::nonVegan, 12), entry(Verdict::nonVegan, 5), entry(Verdict::nonVegan, 40)}, {3, 3, 0}},
        {"vegan_wine_counts_once_as_non_vegan", {entry(Verdict::vegan, 12.5)}, {1, 1, 0}},
        // Two vegan beers, a non-vegan and a vegan product: 75 % and 25 %, not 75 % and 50 %.
        {"vegan_alcoholic_products_never_push_the_sum_over_all",
            {entry(Verdict::vegan, 5), entry(Verdict::vegan, 4.8), entry(Verdict::nonVegan), entry(Verdict::vegan)},
            {4, 3, 1}},
        {"uncertain_and_unknown_without_alcohol_count_in_neither",
            {entry(Verdict::mayContain, 0), entry(Verdict::unknown), entry(Verdict::mayContain)}, {3, 0, 0}},
        {"no_alcohol_value_is_no_alcohol", {entry(Verdict::unknown, 0), entry(Verdict::unknown, 0.1)}, {2, 1, 0}},
        {"only_entries_without_product", {entryWithoutProduct(), entryWithoutProduct()}, {2, 0, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const auto store = storeWith(folder.path(), row.history);
        ProductViewModel &model = store->productViewModel();
        ASSERT_EQ(model.scannedProducts().size(), row.history.size());
        // Counted alike whether the history was analysed ahead or is analysed on the spot.
        const HomeTally onTheSpot = tallyHistory(model.scannedProducts(), *model.verdictCache());
        EXPECT_EQ(onTheSpot, row.expected);
        EXPECT_LE(onTheSpot.nonVegan + onTheSpot.vegan, onTheSpot.entries);
        ASSERT_TRUE(waitUntil([&model] { return !model.verdictCache()->isPreparing(); }));
        EXPECT_EQ(tallyHistory(model.scannedProducts(), *model.verdictCache()), row.expected);
    }
}

} // namespace
} // namespace ostrel::test
