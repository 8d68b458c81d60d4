#include "engine/ProductRecommendation.h"

#include "engine/AdditiveChecker.h"
#include "engine/AvoidanceMatch.h"
#include "engine/TextWords.h"

#include <QChar>
#include <QMutexLocker>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace ostrel {

namespace {

// Points of the candidate's own verdict; a non-vegan candidate is never
// proposed at all.
constexpr int veganHighConfidencePoints = 42;
constexpr int veganPoints = 34;
constexpr int mayContainPoints = 14;
constexpr int unknownPoints = 4;
// Per shared category word, counted up to three words.
constexpr int sameCategoryPointsPerTag = 10;
constexpr int maximumCountedTags = 3;
constexpr int noAlertsPoints = 14;
constexpr int pointsPerAvoidedAlert = 16;
// Nutrient advantages only count beyond these margins (grams or kcal per
// 100 g), so that rounding noise between labels earns nothing.
constexpr double sugarMargin = 1.0;
constexpr double fatMargin = 1.0;
constexpr double energyMargin = 25.0;
constexpr double proteinMargin = 2.0;
constexpr int lowerSugarPoints = 8;
constexpr int lowerFatPoints = 8;
constexpr int lowerCaloriesPoints = 6;
constexpr int noAlcoholPoints = 10;
constexpr int moreProteinPoints = 4;
// Category words shorter than this say nothing ("en", "de", "of").
constexpr qsizetype minimumTagLength = 3;

/// The nutrients the alternatives compare, per 100 g; all 0 for a product
/// without a nutriment record.
struct NutritionSnapshot
{
    double energy = 0.0;
    double sugars = 0.0;
    double fat = 0.0;
    double alcohol = 0.0;
    double proteins = 0.0;

    static NutritionSnapshot of(const ProductFacts &product)
    {
        if (!product.nutriments) {
            return {};
        }
        const NutrimentFacts &n = *product.nutriments;
        return {n.energy_kcal, n.sugars, n.fat, n.alcohol, n.proteins};
    }
};

/// What every candidate is compared with: computed once per call.
struct CurrentProduct
{
    const RecommendationCandidate &candidate;
    NutritionSnapshot nutrition;
};

/// The reasons a candidate earns points for, in the order they are listed.
enum Reason : quint16
{
    sameCategory = 1 << 0,
    noPersonalAlerts = 1 << 1,
    fewerAlerts = 1 << 2,
    veganVerified = 1 << 3,
    lowerSugar = 1 << 4,
    lowerFat = 1 << 5,
    lowerCalories = 1 << 6,
    noAlcohol = 1 << 7,
    moreProtein = 1 << 8,
};

const char *const reasonKeys[] = {
    "recommendation_reason_same_category",
    "recommendation_reason_no_personal_alerts",
    "recommendation_reason_fewer_alerts",
    "recommendation_reason_vegan_verified",
    "recommendation_reason_lower_sugar",
    "recommendation_reason_lower_fat",
    "recommendation_reason_lower_calories",
    "recommendation_reason_no_alcohol",
    "recommendation_reason_more_protein",
};

QStringList reasonKeysOf(quint16 reasons)
{
    QStringList keys;
    for (int bit = 0; bit < static_cast<int>(std::size(reasonKeys)); ++bit) {
        if (reasons & (1 << bit)) {
            keys.append(QLatin1String(reasonKeys[bit]));
        }
    }
    return keys;
}

/// A candidate that earned its place, before the best are picked: the
/// reasons are spelled out and the product's data copied only for those.
struct Scored
{
    const RecommendationCandidate *candidate = nullptr;
    int score = 0;
    quint16 reasons = 0;
};

const QString &nameOf(const ProductFacts &product)
{
    static const QString none;
    return product.product_name ? *product.product_name : none;
}

// Best score first, then by name; equal score and name keep their history
// order, which the candidates' addresses in the history list follow.
bool ranksBefore(const Scored &a, const Scored &b)
{
    if (a.score != b.score) {
        return a.score > b.score;
    }
    const int byName = nameOf(*a.candidate->product).compare(nameOf(*b.candidate->product));
    return byName != 0 ? byName < 0 : a.candidate < b.candidate;
}

// Both lists ascending: one merge, no hashing.
int sharedWordCount(std::span<const int> words, std::span<const int> reference)
{
    int shared = 0;
    auto a = words.begin();
    auto b = reference.begin();
    while (a != words.end() && b != reference.end()) {
        if (*a < *b) {
            ++a;
        } else if (*b < *a) {
            ++b;
        } else {
            ++shared;
            ++a;
            ++b;
        }
    }
    return shared;
}

qsizetype codePointCount(const QString &text)
{
    return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isLowSurrogate(); });
}

// Case and diacritics folded away: "Crème" and "creme" are the same word. A
// case fold, not lower-casing, so that a word's form does not depend on where
// it stands: the three Greek sigmas fold to σ, and "ΧΥΜΌΣ" and "χυμός" (whose
// ς is only the way σ is written at a word's end) are one word.
QString folded(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString stripped;
    stripped.reserve(decomposed.size());
    // Keep everything but the accents that decomposition split off.
    TextWords::forEachRun(
        decomposed, [](char32_t codePoint) { return QChar::category(codePoint) != QChar::Mark_NonSpacing; },
        [&stripped](QStringView run) { stripped += run; });
    return stripped.toCaseFolded().normalized(QString::NormalizationForm_C);
}

QString singular(const QString &word)
{
    const qsizetype length = codePointCount(word);
    if (length > 4 && word.endsWith(u"ies")) {
        return word.chopped(3) + u'y';
    }
    if (length > 4 && word.endsWith(u's') && !word.endsWith(u"sses")) {
        return word.chopped(1);
    }
    return word;
}

const QSet<QString> &stopWords()
{
    static const QSet<QString> words = [] {
        const QStringList &list = AdditiveChecker::categoryStopWords();
        return QSet<QString>(list.cbegin(), list.cend());
    }();
    return words;
}

int statusPoints(VeganVerdict::Status status, VeganVerdict::Confidence confidence)
{
    switch (status) {
    case VeganVerdict::Status::vegan:
        return confidence == VeganVerdict::Confidence::high ? veganHighConfidencePoints : veganPoints;
    case VeganVerdict::Status::mayContain:
        return mayContainPoints;
    case VeganVerdict::Status::unknown:
        return unknownPoints;
    case VeganVerdict::Status::nonVegan:
        break;
    }
    return 0;
}

bool isSameProduct(const RecommendationCandidate &candidate, const RecommendationCandidate &current)
{
    return (candidate.identity >= 0 && candidate.identity == current.identity)
        || (candidate.code >= 0 && candidate.code == current.code);
}

// A comparison with NaN is false, so a value that is not a number never earns
// points.
std::optional<Scored> scoreRecommendation(
    const RecommendationCandidate &entry, const CurrentProduct &current, QSet<int> &seenKeys)
{
    if (!entry.product) {
        return std::nullopt;
    }
    const ProductFacts &candidate = *entry.product;
    if (isSameProduct(entry, current.candidate)) {
        return std::nullopt;
    }
    if (seenKeys.contains(entry.proposalKey)) {
        return std::nullopt;
    }
    seenKeys.insert(entry.proposalKey);

    if (entry.verdictStatus == VeganVerdict::Status::nonVegan) {
        return std::nullopt;
    }
    const int sharedWords = sharedWordCount(entry.categoryWords, current.candidate.categoryWords);
    if (sharedWords == 0) {
        return std::nullopt;
    }

    Scored result;
    result.candidate = &entry;
    int score = statusPoints(entry.verdictStatus, entry.confidence);
    quint16 reasons = sameCategory;
    score += sameCategoryPointsPerTag * std::min(sharedWords, maximumCountedTags);
    if (entry.personalAlertCount == 0) {
        score += noAlertsPoints;
        reasons |= noPersonalAlerts;
    }
    const int currentAlerts = current.candidate.personalAlertCount;
    if (entry.personalAlertCount < currentAlerts) {
        score += pointsPerAvoidedAlert * (currentAlerts - entry.personalAlertCount);
        reasons |= fewerAlerts;
    }
    if (entry.verdictStatus == VeganVerdict::Status::vegan) {
        reasons |= veganVerified;
    }

    const NutritionSnapshot mine = NutritionSnapshot::of(candidate);
    const NutritionSnapshot &theirs = current.nutrition;
    if (theirs.sugars > 0 && mine.sugars > 0 && theirs.sugars > mine.sugars + sugarMargin) {
        score += lowerSugarPoints;
        reasons |= lowerSugar;
    }
    if (theirs.fat > 0 && mine.fat > 0 && theirs.fat > mine.fat + fatMargin) {
        score += lowerFatPoints;
        reasons |= lowerFat;
    }
    if (theirs.energy > 0 && mine.energy > 0 && theirs.energy > mine.energy + energyMargin) {
        score += lowerCaloriesPoints;
        reasons |= lowerCalories;
    }
    if (theirs.alcohol > 0 && mine.alcohol == 0) {
        score += noAlcoholPoints;
        reasons |= noAlcohol;
    }
    if (mine.proteins > 0 && mine.proteins > theirs.proteins + proteinMargin) {
        score += moreProteinPoints;
        reasons |= moreProtein;
    }
    result.score = score;
    result.reasons = reasons;
    return result;
}

} // namespace

QSet<QString> categoryTags(const QString &categories)
{
    // A two-letter language prefix, optionally with a region ("en:",
    // "pt-br:"), at the start or after a separator.
    static const QRegularExpression languagePrefix = [] {
        QRegularExpression re(QStringLiteral("(^|[\\s,;>/])([a-z]{2}|[a-z]{2}-[a-z]{2}):"),
            QRegularExpression::UseUnicodePropertiesOption);
        re.optimize();
        return re;
    }();

    QString text = folded(categories);
    text.replace(languagePrefix, QStringLiteral("\\1"));

    QSet<QString> tags;
    // Words hold no blanks and are folded already.
    for (const QString &word : TextWords::words(text)) {
        if (codePointCount(word) < minimumTagLength) {
            continue;
        }
        const QString one = singular(word);
        if (stopWords().contains(word) || stopWords().contains(one)) {
            continue;
        }
        tags.insert(one);
    }
    return tags;
}

int TextNumbers::number(const QString &text)
{
    const QMutexLocker lock(&m_mutex);
    auto found = m_numbers.constFind(text);
    if (found == m_numbers.cend()) {
        found = m_numbers.insert(text, static_cast<int>(m_numbers.size()));
    }
    return *found;
}

int TextNumbers::numberOrNone(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? number(*text) : -1;
}

QList<int> TextNumbers::numbers(const QSet<QString> &texts)
{
    QList<int> result;
    result.reserve(texts.size());
    {
        const QMutexLocker lock(&m_mutex);
        for (const QString &text : texts) {
            auto found = m_numbers.constFind(text);
            if (found == m_numbers.cend()) {
                found = m_numbers.insert(text, static_cast<int>(m_numbers.size()));
            }
            result.append(*found);
        }
    }
    std::sort(result.begin(), result.end());
    return result;
}

QString proposalKey(const ProductFacts &product)
{
    const auto lowered = [](const std::optional<QString> &field) {
        return TextWords::matchingForm(field.value_or(QString()).trimmed());
    };
    const QString code = lowered(product.code);
    if (!code.isEmpty()) {
        return code;
    }
    return lowered(product.product_name) + u'|' + lowered(product.brands) + u'|' + product.identity;
}

QList<ProductRecommendation> recommendations(const ProductFacts &current, const HistoryProducts &history,
    const AvoidanceProfile &profile, qsizetype maximum, const AdditiveChecker &checker)
{
    if (maximum <= 0) {
        return {};
    }
    const QSet<QString> currentTags = categoryTags(current.categories.value_or(QString()));
    if (currentTags.isEmpty()) {
        return {};
    }
    TextNumbers numbers;
    const QList<int> currentWords = numbers.numbers(currentTags);
    RecommendationCandidate reference;
    reference.product = &current;
    reference.categoryWords = currentWords;
    reference.identity = numbers.numberOrNone(current.identity);
    reference.code = numbers.numberOrNone(current.code ? std::optional(current.code->trimmed()) : std::nullopt);
    reference.personalAlertCount = static_cast<int>(avoidanceMatches(current, checker, profile).size());

    // Only what a candidate's place depends on is worked out: a non-vegan
    // one is never proposed, and alerts only count for one that shares a
    // category word.
    QList<RecommendationCandidate> candidates;
    candidates.reserve(history.size());
    std::vector<QList<int>> words(static_cast<size_t>(history.size()));
    for (qsizetype i = 0; i < history.size(); ++i) {
        RecommendationCandidate &candidate = candidates.emplace_back();
        const std::optional<ProductFacts> &entry = history.at(i);
        if (!entry) {
            continue;
        }
        candidate.product = &*entry;
        candidate.proposalKey = numbers.number(proposalKey(*entry));
        candidate.identity = numbers.numberOrNone(entry->identity);
        candidate.code = numbers.numberOrNone(entry->code ? std::optional(entry->code->trimmed()) : std::nullopt);
        const VeganVerdict verdict = checker.evaluate(*entry);
        candidate.verdictStatus = verdict.status;
        candidate.confidence = verdict.confidence;
        if (verdict.status == VeganVerdict::Status::nonVegan) {
            continue;
        }
        QList<int> &own = words[static_cast<size_t>(i)];
        own = numbers.numbers(categoryTags(entry->categories.value_or(QString())));
        candidate.categoryWords = own;
        if (sharedWordCount(own, currentWords) > 0) {
            candidate.personalAlertCount = static_cast<int>(avoidanceMatches(*entry, checker, profile).size());
        }
    }
    return recommendations(reference, candidates, maximum);
}

QList<ProductRecommendation> recommendations(
    const RecommendationCandidate &current, const QList<RecommendationCandidate> &history, qsizetype maximum)
{
    QList<ProductRecommendation> results;
    if (maximum <= 0 || !current.product || current.categoryWords.empty()) {
        return results;
    }
    const CurrentProduct reference {current, NutritionSnapshot::of(*current.product)};

    QList<Scored> scored;
    QSet<int> seenKeys;
    seenKeys.reserve(history.size());
    for (const RecommendationCandidate &entry : history) {
        if (auto one = scoreRecommendation(entry, reference, seenKeys)) {
            scored.append(*one);
        }
    }
    // Only the best few are ordered; the order is total, so they are the ones a full sort would put first.
    const qsizetype kept = std::min(maximum, scored.size());
    std::partial_sort(scored.begin(), scored.begin() + kept, scored.end(), ranksBefore);
    results.reserve(kept);
    for (qsizetype i = 0; i < kept; ++i) {
        const Scored &one = scored.at(i);
        const RecommendationCandidate &candidate = *one.candidate;
        ProductRecommendation &result = results.emplace_back();
        result.id = candidate.product->identity;
        result.product = *candidate.product;
        result.score = one.score;
        result.reasonKeys = reasonKeysOf(one.reasons);
        result.verdictStatus = candidate.verdictStatus;
        result.personalAlertCount = candidate.personalAlertCount;
        result.historyIndex = one.candidate - history.constData();
    }
    return results;
}

} // namespace ostrel
