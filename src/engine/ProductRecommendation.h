#pragma once

#include "engine/AvoidanceProfile.h"
#include "engine/ProductFacts.h"
#include "engine/VeganVerdict.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace ostrel {

class AdditiveChecker;

/// A better alternative to the shown product, drawn from the user's own scan
/// history: the candidate (`id` is its record's permanent identifier), its
/// score, the keys of the reasons that earned points in the order earned, its
/// own verdict status and how many of the user's avoidances it triggers.
/// `historyIndex` is the position in the history given of the entry it was
/// drawn from, so a caller finds its own record without a search.
struct ProductRecommendation
{
    QString id;
    ProductFacts product;
    int score = 0;
    QStringList reasonKeys;
    VeganVerdict::Status verdictStatus = VeganVerdict::Status::unknown;
    int personalAlertCount = 0;
    qsizetype historyIndex = -1;
};

/// The history as the alternatives read it: one entry per scan, in history
/// order; an entry whose product is gone is std::nullopt.
using HistoryProducts = QList<std::optional<ProductFacts>>;

/// Up to `maximum` alternatives to `current` from `history`: products that
/// share a category word with it and are not non-vegan, each proposed once,
/// never the current product itself; best score first, equal scores by name.
/// Empty when the current product has no usable category word.
[[nodiscard]] QList<ProductRecommendation> recommendations(const ProductFacts &current, const HistoryProducts &history,
    const AvoidanceProfile &profile, qsizetype maximum, const AdditiveChecker &checker);

/// Numbers for texts, so that what two products share is found by comparing
/// numbers rather than by hashing the texts again on every call: one text
/// always gets the same number from one instance. Usable from several threads
/// at once.
class TextNumbers
{
public:
    [[nodiscard]] int number(const QString &text);
    /// The number of `text`, or -1 when it is absent or empty.
    [[nodiscard]] int numberOrNone(const std::optional<QString> &text);
    /// The numbers of `texts`, ascending.
    [[nodiscard]] QList<int> numbers(const QSet<QString> &texts);

private:
    QMutex m_mutex;
    QHash<QString, int> m_numbers;
};

/// The key under which a product is proposed at most once: its barcode, or,
/// for a product without one, its name, brands and record identity; blanks
/// around them and case ignored.
[[nodiscard]] QString proposalKey(const ProductFacts &product);

/// One product as the alternatives read it: its data and what they derive
/// from the product alone. Evaluating a verdict, splitting the categories and
/// forming the key of every history entry on every call is what makes the
/// alternatives slow, so a caller that keeps these values per product across
/// calls hands them in instead. The numbers of every candidate of one call
/// come from one `TextNumbers`, and the words it views outlive the call.
struct RecommendationCandidate
{
    /// The product's data; null for a history entry whose product is gone.
    const ProductFacts *product = nullptr;
    /// Status and confidence of `AdditiveChecker::evaluate` for the product.
    VeganVerdict::Status verdictStatus = VeganVerdict::Status::unknown;
    VeganVerdict::Confidence confidence = VeganVerdict::Confidence::low;
    /// The numbers of the `categoryTags` of its categories (the empty text
    /// when absent), ascending.
    std::span<const int> categoryWords;
    /// The number of its `proposalKey`.
    int proposalKey = -1;
    /// The numbers of its record identity and of its barcode with the blanks
    /// around it removed; -1 for an empty or absent one. A candidate with the
    /// current product's identity or barcode is that product itself.
    int identity = -1;
    int code = -1;
    /// The size of `avoidanceMatches` for the product and the user's profile.
    int personalAlertCount = 0;
};

/// The same alternatives from values computed beforehand: `current` and each
/// entry of `history` as `RecommendationCandidate` describes them (of
/// `current`, its category words, identity, barcode and alert count are read).
/// Gives what the overload above gives for the same products, checker and
/// profile.
[[nodiscard]] QList<ProductRecommendation> recommendations(
    const RecommendationCandidate &current, const QList<RecommendationCandidate> &history, qsizetype maximum);

/// The normalised category words of a categories text: folded for case and
/// diacritics, language prefixes ("en:") removed, split into words, words
/// under three letters dropped, plurals made singular and general words such
/// as "foods" or "organic" left out.
/// 'en:plant-based-foods-and-beverages, en:breakfast-cereals' gives
/// {"beverage", "breakfast", "cereal"}.
[[nodiscard]] QSet<QString> categoryTags(const QString &categories);

} // namespace ostrel
