#include "app/home/HomeShares.h"

#include "data/ScannedProduct.h"
#include "data/VerdictCache.h"

namespace ostrel {

int wholePercent(qsizetype count, qsizetype total)
{
    if (total <= 0)
        return 0;
    return static_cast<int>(count * 100 / total);
}

HomeShares homeShares(const HomeTally &tally)
{
    if (tally.entries <= 0)
        return {};
    const auto entries = static_cast<double>(tally.entries);
    return {
        .nonVeganShare = static_cast<double>(tally.nonVegan) / entries,
        .veganShare = static_cast<double>(tally.vegan) / entries,
        .nonVeganPercent = wholePercent(tally.nonVegan, tally.entries),
        .veganPercent = wholePercent(tally.vegan, tally.entries),
    };
}

HomeTally tallyHistory(const QList<ScannedProduct *> &history, VerdictCache &cache)
{
    HomeTally tally;
    tally.entries = history.size();
    for (const ScannedProduct *entry : history) {
        const Product *product = entry ? entry->products() : nullptr;
        if (!product)
            continue;
        // The alcohol comes from the analysis, beside the status it was made with: reading it from ten
        // thousand nutrient records scattered in memory would cost more than all the counting.
        const std::shared_ptr<const ProductAnalysis> analysis = cache.analysis(*product);
        const bool alcoholic = analysis->facts.nutriments && analysis->facts.nutriments->alcohol > 0;
        // Alcohol makes a product non-vegan here whatever its verdict, so a vegan wine counts on that side
        // alone: each product counts once and the two shares never add up to more than the whole history.
        if (alcoholic || analysis->status == VeganVerdict::Status::nonVegan)
            ++tally.nonVegan;
        else if (analysis->status == VeganVerdict::Status::vegan)
            ++tally.vegan;
    }
    return tally;
}

} // namespace ostrel
