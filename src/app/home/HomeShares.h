#pragma once

#include <QList>
#include <QtGlobal>

namespace ostrel {

class ScannedProduct;
class VerdictCache;

/// How many history entries count towards each of the home screen's rings.
struct HomeTally
{
    /// Every entry of the history, those without a product too.
    qsizetype entries = 0;
    /// Entries whose product is not vegan or contains alcohol; each entry counted once.
    qsizetype nonVegan = 0;
    /// Entries whose product is vegan and has no alcohol.
    qsizetype vegan = 0;

    friend bool operator==(const HomeTally &, const HomeTally &) = default;
};

/// The two rings' values: each share between 0 and 1 for the arc, and the whole percentage the card and
/// the ring's centre show.
struct HomeShares
{
    double nonVeganShare = 0.0;
    double veganShare = 0.0;
    int nonVeganPercent = 0;
    int veganPercent = 0;

    friend bool operator==(const HomeShares &, const HomeShares &) = default;
};

/// `count` out of `total` in whole per cent, cut toward zero; 0 when `total` is 0. Computed on the
/// integers: the share as a double times 100 falls just below some whole numbers (29/50 gives 57.99...).
[[nodiscard]] int wholePercent(qsizetype count, qsizetype total);

/// The shares and percentages of a tally; all 0 for an empty history.
[[nodiscard]] HomeShares homeShares(const HomeTally &tally);

/// Counts the history's entries by the verdicts that `cache` keeps of their products. An alcoholic product
/// counts as non-vegan whatever its verdict, and only there; an entry without a product counts in neither ring, and a
/// product that may contain animal products or lacks data counts in neither unless it has alcohol.
[[nodiscard]] HomeTally tallyHistory(const QList<ScannedProduct *> &history, VerdictCache &cache);

} // namespace ostrel
