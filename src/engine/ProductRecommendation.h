#pragma once

#include "engine/AvoidanceProfile.h"
#include "engine/ProductFacts.h"
#include "engine/VeganVerdict.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

class AdditiveChecker;

/// A better alternative to the shown product, drawn from the user's own scan
/// history: the candidate (`id` is its record's permanent identifier), its
/// score, the keys of the reasons that earned points in the order earned, its
/// own verdict status and how many of the user's avoidances it triggers.
struct ProductRecommendation
{
    QString id;
    ProductFacts product;
    int score = 0;
    QStringList reasonKeys;
    VeganVerdict::Status verdictStatus = VeganVerdict::Status::unknown;
    int personalAlertCount = 0;
};

/// The history as the alternatives read it: one entry per scan, in history
/// order; an entry whose product is gone is std::nullopt.
using HistoryProducts = QList<std::optional<ProductFacts>>;

/// Up to `maximum` alternatives to `current` from `history`: products that
/// share a category word with it and are not non-vegan, each proposed once,
/// never the current product itself; best score first, equal scores by name.
/// Empty when the current product has no usable category word.
[[nodiscard]] QList<ProductRecommendation> recommendations(const ProductFacts &current, const HistoryProducts &history,
                                                           const AvoidanceProfile &profile, qsizetype maximum,
                                                           const AdditiveChecker &checker);

/// The normalised category words of a categories text: folded for case and
/// diacritics, language prefixes ("en:") removed, split into words, words
/// under three letters dropped, plurals made singular and general words such
/// as "foods" or "organic" left out.
/// 'en:plant-based-foods-and-beverages, en:breakfast-cereals' gives
/// {"beverage", "breakfast", "cereal"}.
[[nodiscard]] QSet<QString> categoryTags(const QString &categories);

} // namespace ostrel
