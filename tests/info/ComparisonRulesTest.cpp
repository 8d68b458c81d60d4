#include "info/ComparisonRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace ostrel {
namespace {

using Mark = ComparisonRules::RowMark;
using Amounts = NutrientAmounts;

// Nothing given: no record, or a record whose values the database all left out.
const Amounts nothingGiven {};

// Values per 100 g: sugars, fat, alcohol, kcal, proteins (the struct's own order).
Amounts amounts(double sugars, double fat, double alcohol, double kcal, double proteins)
{
    return NutrientAmounts {sugars, fat, alcohol, kcal, proteins};
}

// A product with nothing notable: a little of everything, some protein, no alcohol.
Amounts plain()
{
    return amounts(2, 5, 0, 100, 10);
}

VeganVerdict verdict(VeganVerdict::Status status, int reasons = 0, int warnings = 0)
{
    VeganVerdict result;
    result.status = status;
    for (int i = 0; i < reasons; ++i)
        result.reasons.insert(QStringLiteral("reason %1").arg(i), QString());
    for (int i = 0; i < warnings; ++i)
        result.warnings.insert(QStringLiteral("warning %1").arg(i), QString());
    return result;
}

Mark markOf(const Amounts &values, const char *key)
{
    return ComparisonRules::rowMark(
        ComparisonRules::positive(values), ComparisonRules::negative(values), QString::fromLatin1(key));
}

TEST(ComparisonRulesTest, RowMarksAtTheirBounds)
{
    struct Row
    {
        const char *name;
        Amounts values;
        const char *key;
        Mark expected;
    };
    const Row rows[] = {
        {"sugar_just_below_7", amounts(6.9, 5, 0, 100, 10), "sugar", Mark::Good},
        {"sugar_7_is_bad", amounts(7, 5, 0, 100, 10), "sugar", Mark::Bad},
        {"fat_just_below_20", amounts(2, 19.9, 0, 100, 10), "fat", Mark::Good},
        {"fat_20_is_bad", amounts(2, 20, 0, 100, 10), "fat", Mark::Bad},
        {"calories_199_9", amounts(2, 5, 0, 199.9, 10), "calories", Mark::Good},
        {"calories_200_is_neither", amounts(2, 5, 0, 200, 10), "calories", Mark::None},
        {"calories_200_1", amounts(2, 5, 0, 200.1, 10), "calories", Mark::Bad},
        {"alcohol_0", amounts(2, 5, 0, 100, 10), "alcohol", Mark::Good},
        {"alcohol_0_1", amounts(2, 5, 0.1, 100, 10), "alcohol", Mark::Bad},
        {"protein_0_is_no_protein", amounts(2, 5, 0, 100, 0), "protein", Mark::Bad},
        {"protein_0_1", amounts(2, 5, 0, 100, 0.1), "protein", Mark::Good},
        {"protein_80_is_still_good", amounts(2, 5, 0, 100, 80), "protein", Mark::Good},
        {"protein_80_1", amounts(2, 5, 0, 100, 80.1), "protein", Mark::Bad},
        // A value not given is neither good nor bad, whatever the others say.
        {"nothing_given_sugar", nothingGiven, "sugar", Mark::None},
        {"nothing_given_fat", nothingGiven, "fat", Mark::None},
        {"nothing_given_calories", nothingGiven, "calories", Mark::None},
        {"nothing_given_alcohol", nothingGiven, "alcohol", Mark::None},
        {"nothing_given_protein", nothingGiven, "protein", Mark::None},
        {"sugar_missing_fat_given", {std::nullopt, 30, 0, 100, 10}, "sugar", Mark::None},
        {"alcohol_missing", {2, 5, std::nullopt, 100, 10}, "alcohol", Mark::None},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(markOf(row.values, row.key), row.expected);
    }
}

TEST(ComparisonRulesTest, BadgeTextsOfTheComparison)
{
    // Which badge fires matters beyond the colour: the good ones become the card's good points.
    EXPECT_EQ(ComparisonRules::negative(amounts(7, 20, 0.1, 200.1, 80.1)),
        (BadgeMap {{"sugar", "high_sugar"}, {"fat", "high_fat"}, {"alcohol", "contains_alcohol"},
            {"calories", "high_calories"}, {"protein", "high_protein"}}));
    EXPECT_EQ(ComparisonRules::negative(nothingGiven), NutrientBadges::emptyMap());
    EXPECT_EQ(ComparisonRules::positive(amounts(6.9, 19.9, 0, 199.9, 80)),
        (BadgeMap {{"sugar", "low_sugar"}, {"fat", "low_fat"}, {"alcohol", "no_alcohol"}, {"calories", "low_calories"},
            {"protein", "contains_protein"}}));
    EXPECT_EQ(ComparisonRules::positive(nothingGiven), NutrientBadges::emptyMap());
}

TEST(ComparisonRulesTest, ValueTextsOfTheRows)
{
    // One decimal as the nutrition chart writes it, a short form for values no label holds, and no "nan".
    const struct
    {
        std::optional<double> value;
        const char *unit;
        const char *text;
    } cases[] = {
        {4.05, "g", "4.0 g"},
        {46, "kcal", "46.0 kcal"},
        {1.5e12, "g", "1.5×10¹² g"},
        {std::nan(""), "g", "N/A"},
        {std::nullopt, "g", "N/A"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ComparisonRules::valueText(c.value, QString::fromUtf8(c.unit)).toStdString(), c.text)
            << c.value.value_or(-1);
    }
}

TEST(ComparisonRulesTest, PenaltyCountsBadBadgesAlcoholAndTheVerdict)
{
    using S = VeganVerdict::Status;
    struct Row
    {
        const char *name;
        Amounts values;
        VeganVerdict verdict;
        int expected;
    };
    const Row rows[] = {
        {"nothing_bad", plain(), verdict(S::vegan), 0},
        {"alcohol_weighs_three", amounts(2, 5, 5, 100, 10), verdict(S::vegan), 3},
        {"every_badge_and_alcohol", amounts(7, 20, 1, 201, 81), verdict(S::vegan), 7},
        {"nothing_given_costs_nothing", nothingGiven, verdict(S::vegan), 0},
        {"non_vegan_counts_its_reasons", plain(), verdict(S::nonVegan, 2, 4), 2},
        {"may_contain_counts_its_warnings", plain(), verdict(S::mayContain, 1, 3), 3},
        {"unknown_adds_nothing", plain(), verdict(S::unknown, 2, 2), 0},
        {"vegan_adds_nothing", plain(), verdict(S::vegan, 1, 1), 0},
        {"badges_and_verdict_add_up", amounts(9, 5, 0, 100, 0), verdict(S::nonVegan, 3), 5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ComparisonRules::penalty(row.values, row.verdict), row.expected);
    }
}

TEST(ComparisonRulesTest, HealthierPickAndItsGoodPoints)
{
    using S = VeganVerdict::Status;
    using C = ComparisonRules::Contender;
    struct Row
    {
        const char *name;
        C first;
        C second;
        int expected;
        QStringList goodPoints;
        bool fullTie = false;
    };
    const Row rows[] = {
        // Penalty 2 (non-vegan, two reasons) against 1 (high sugar): the lower penalty wins despite the sugar.
        {"lower_penalty_wins", {amounts(1, 1, 0, 50, 10), verdict(S::nonVegan, 2)},
            {amounts(30, 1, 0, 50, 10), verdict(S::vegan)}, 1,
            {"low_fat", "low_calories", "no_alcohol", "contains_protein"}},
        {"higher_penalty_loses", {plain(), verdict(S::vegan)}, {plain(), verdict(S::mayContain, 0, 1)}, 0,
            {"low_sugar", "low_fat", "low_calories", "no_alcohol", "contains_protein"}},
        {"equal_penalty_less_sugar", {amounts(3, 5, 0, 100, 10), verdict(S::vegan)},
            {amounts(2, 5, 0, 150, 10), verdict(S::vegan)}, 1,
            {"low_sugar", "low_fat", "low_calories", "no_alcohol", "contains_protein"}},
        {"equal_sugar_less_fat", {amounts(2, 6, 0, 100, 10), verdict(S::vegan)},
            {amounts(2, 5, 0, 150, 10), verdict(S::vegan)}, 1,
            {"low_sugar", "low_fat", "low_calories", "no_alcohol", "contains_protein"}},
        {"equal_sugar_and_fat_fewer_calories", {amounts(2, 5, 0, 100, 10), verdict(S::vegan)},
            {amounts(2, 5, 0, 150, 10), verdict(S::vegan)}, 0,
            {"low_sugar", "low_fat", "low_calories", "no_alcohol", "contains_protein"}},
        // Both pay 3 for alcohol; the one with less of it wins.
        {"then_less_alcohol", {amounts(2, 5, 4, 100, 10), verdict(S::vegan)},
            {amounts(2, 5, 3, 100, 10), verdict(S::vegan)}, 1,
            {"low_sugar", "low_fat", "low_calories", "contains_protein"}},
        {"all_equal_keeps_the_first", {plain(), verdict(S::vegan)}, {plain(), verdict(S::unknown)}, 0,
            {"low_sugar", "low_fat", "low_calories", "no_alcohol", "contains_protein"}, true},
        // A value one side does not give decides nothing: the sugar is passed over, the lower fat wins.
        {"missing_sugar_is_passed_over", {plain(), verdict(S::vegan)},
            {{std::nullopt, 4, 0, 100, 10}, verdict(S::vegan)}, 1,
            {"low_fat", "low_calories", "no_alcohol", "contains_protein"}},
        // A product that gives nothing is never named healthier, nor is the one beside it: nothing to weigh.
        {"nothing_given_is_no_pick", {nothingGiven, verdict(S::vegan)},
            {amounts(30, 30, 5, 500, 0), verdict(S::nonVegan, 3)}, -1, {}},
        {"nothing_given_on_either_side", {nothingGiven, verdict(S::vegan)}, {nothingGiven, verdict(S::nonVegan, 1)}, -1,
            {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const int pick = ComparisonRules::healthierIndex(row.first, row.second);
        EXPECT_EQ(pick, row.expected);
        // Swapping the two never changes which product wins, except on a full tie (then the first).
        if (!row.fullTie) {
            EXPECT_EQ(ComparisonRules::healthierIndex(row.second, row.first), row.expected < 0 ? -1 : 1 - row.expected);
        }
        if (pick >= 0) {
            EXPECT_EQ(ComparisonRules::goodPoints((pick == 0 ? row.first : row.second).amounts), row.goodPoints);
        }
    }
    // Nothing given earns no good point; a stated 0 g protein is a bad one.
    EXPECT_EQ(ComparisonRules::goodPoints(nothingGiven), QStringList());
}

} // namespace
} // namespace ostrel
