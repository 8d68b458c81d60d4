/*
 * Checks that the additive checker and ingredient highlighter give the same verdict, findings and
 * highlighted HTML when used from several threads at once as in a single-threaded pass. Expected
 * results are computed first on the main thread. Six workers then alternate per product between
 * the shared const checkers and their own, each counting mismatches in its own slot so no counter
 * is shared.
 */
#include "IngredientCorpus.h"

#include "engine/AdditiveChecker.h"
#include "engine/IngredientChecker.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace ostrel {
namespace {

struct Result
{
    VeganVerdict verdict;
    QList<IngredientFinding> findings;
    QString html;

    // The defaulted comparison covers all three members, so a difference in any output counts as a
    // mismatch.
    friend bool operator==(const Result &, const Result &) = default;
};

Result analyse(const ProductFacts &product, const AdditiveChecker &checker, const IngredientChecker &highlighter)
{
    return {checker.evaluate(product), checker.readIngredients(*product.ingredients),
        highlighter.highlightedIngredientsHTML(*product.ingredients, checker)};
}

// The ingredient scan reads a checker from a worker thread while the main
// thread uses other checkers: several threads share one checker and make
// their own, and every thread must see exactly the single-threaded results.
TEST(EngineConcurrency, CheckersGiveTheSameResultsOnEveryThread)
{
    QList<ProductFacts> products = test::readIngredientCorpus(40);
    ASSERT_FALSE(products.isEmpty());
    for (ProductFacts &product : products) {
        // The fixed additive tags and the name used as categories make the additive and category
        // rules run for every product.
        product.additives_tags = QStringList {QStringLiteral("en:e120"), QStringLiteral("en:e471")};
        product.categories = product.product_name;
    }

    const AdditiveChecker shared;
    const IngredientChecker sharedHighlighter(IngredientChecker::gmoIngredientList());
    std::vector<Result> expected;
    for (const ProductFacts &product : std::as_const(products))
        expected.push_back(analyse(product, shared, sharedHighlighter));

    constexpr int kThreads = 6;
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const AdditiveChecker own;
            const IngredientChecker ownHighlighter(IngredientChecker::gmoIngredientList());
            for (qsizetype i = 0; i < products.size(); ++i) {
                // Thread 0 uses the shared checkers for even products and thread 1 for odd ones,
                // so each product meets shared and own checkers at the same time.
                const bool useShared = (i + t) % 2 == 0;
                const Result result = useShared ? analyse(products[i], shared, sharedHighlighter)
                                                : analyse(products[i], own, ownHighlighter);
                if (!(result == expected[std::size_t(i)]))
                    ++mismatches[std::size_t(t)];
            }
        });
    }
    // All workers are joined before the counters are read, so every increment is visible.
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(mismatches[std::size_t(t)], 0) << "thread " << t;
}

} // namespace
} // namespace ostrel
