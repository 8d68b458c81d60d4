#include "engine/ProductRecommendation.h"

#include "engine/AdditiveChecker.h"
#include "engine/AvoidanceMatch.h"
#include "engine/TextWords.h"

#include <QChar>
#include <QRegularExpression>

#include <algorithm>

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
    const ProductFacts &facts;
    QSet<QString> tags;
    NutritionSnapshot nutrition;
    int alertCount = 0;
};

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

int statusPoints(const VeganVerdict &verdict)
{
    switch (verdict.status) {
    case VeganVerdict::Status::vegan:
        return verdict.confidence == VeganVerdict::Confidence::high ? veganHighConfidencePoints : veganPoints;
    case VeganVerdict::Status::mayContain:
        return mayContainPoints;
    case VeganVerdict::Status::unknown:
        return unknownPoints;
    case VeganVerdict::Status::nonVegan:
        break;
    }
    return 0;
}

bool isSameProduct(const ProductFacts &candidate, const ProductFacts &current)
{
    if (!candidate.identity.isEmpty() && candidate.identity == current.identity) {
        return true;
    }
    if (!candidate.code || !current.code) {
        return false;
    }
    const QString currentCode = current.code->trimmed();
    return !currentCode.isEmpty() && candidate.code->trimmed() == currentCode;
}

// The key under which a product is proposed at most once: its barcode, or,
// for a product without one, its name, brands and record identity.
QString seenKey(const ProductFacts &product)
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

// A comparison with NaN is false, so a value that is not a number never earns
// points.
std::optional<ProductRecommendation> scoreRecommendation(const std::optional<ProductFacts> &entry,
                                                         const AdditiveChecker &checker, const CurrentProduct &current,
                                                         QSet<QString> &seenKeys, const AvoidanceProfile &profile)
{
    if (!entry) {
        return std::nullopt;
    }
    const ProductFacts &candidate = *entry;
    if (isSameProduct(candidate, current.facts)) {
        return std::nullopt;
    }
    const QString key = seenKey(candidate);
    if (seenKeys.contains(key)) {
        return std::nullopt;
    }
    seenKeys.insert(key);

    const VeganVerdict verdict = checker.evaluate(candidate);
    if (verdict.status == VeganVerdict::Status::nonVegan) {
        return std::nullopt;
    }
    const QSet<QString> tags = categoryTags(candidate.categories.value_or(QString()));
    const auto sharedTags = static_cast<int>(std::count_if(
        tags.cbegin(), tags.cend(), [&current](const QString &tag) { return current.tags.contains(tag); }));
    if (sharedTags == 0) {
        return std::nullopt;
    }

    ProductRecommendation result;
    result.id = candidate.identity;
    result.product = candidate;
    result.verdictStatus = verdict.status;
    result.personalAlertCount = static_cast<int>(avoidanceMatches(candidate, checker, profile).size());

    int score = statusPoints(verdict);
    QStringList &reasons = result.reasonKeys;
    score += sameCategoryPointsPerTag * std::min(sharedTags, maximumCountedTags);
    reasons.append(QStringLiteral("recommendation_reason_same_category"));
    if (result.personalAlertCount == 0) {
        score += noAlertsPoints;
        reasons.append(QStringLiteral("recommendation_reason_no_personal_alerts"));
    }
    if (result.personalAlertCount < current.alertCount) {
        score += pointsPerAvoidedAlert * (current.alertCount - result.personalAlertCount);
        reasons.append(QStringLiteral("recommendation_reason_fewer_alerts"));
    }
    if (verdict.status == VeganVerdict::Status::vegan) {
        reasons.append(QStringLiteral("recommendation_reason_vegan_verified"));
    }

    const NutritionSnapshot mine = NutritionSnapshot::of(candidate);
    const NutritionSnapshot &theirs = current.nutrition;
    if (theirs.sugars > 0 && mine.sugars > 0 && theirs.sugars > mine.sugars + sugarMargin) {
        score += lowerSugarPoints;
        reasons.append(QStringLiteral("recommendation_reason_lower_sugar"));
    }
    if (theirs.fat > 0 && mine.fat > 0 && theirs.fat > mine.fat + fatMargin) {
        score += lowerFatPoints;
        reasons.append(QStringLiteral("recommendation_reason_lower_fat"));
    }
    if (theirs.energy > 0 && mine.energy > 0 && theirs.energy > mine.energy + energyMargin) {
        score += lowerCaloriesPoints;
        reasons.append(QStringLiteral("recommendation_reason_lower_calories"));
    }
    if (theirs.alcohol > 0 && mine.alcohol == 0) {
        score += noAlcoholPoints;
        reasons.append(QStringLiteral("recommendation_reason_no_alcohol"));
    }
    if (mine.proteins > 0 && mine.proteins > theirs.proteins + proteinMargin) {
        score += moreProteinPoints;
        reasons.append(QStringLiteral("recommendation_reason_more_protein"));
    }
    result.score = score;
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

QList<ProductRecommendation> recommendations(const ProductFacts &current, const HistoryProducts &history,
                                             const AvoidanceProfile &profile, qsizetype maximum,
                                             const AdditiveChecker &checker)
{
    QList<ProductRecommendation> results;
    if (maximum <= 0) {
        return results;
    }
    CurrentProduct reference{current, categoryTags(current.categories.value_or(QString())),
                             NutritionSnapshot::of(current),
                             static_cast<int>(avoidanceMatches(current, checker, profile).size())};
    if (reference.tags.isEmpty()) {
        return results;
    }

    QSet<QString> seenKeys;
    for (const std::optional<ProductFacts> &entry : history) {
        if (auto scored = scoreRecommendation(entry, checker, reference, seenKeys, profile)) {
            results.append(std::move(*scored));
        }
    }
    // Equal score and name keep their history order.
    std::stable_sort(results.begin(), results.end(),
                     [](const ProductRecommendation &a, const ProductRecommendation &b) {
                         if (a.score != b.score) {
                             return a.score > b.score;
                         }
                         return a.product.product_name.value_or(QString()) < b.product.product_name.value_or(QString());
                     });
    if (results.size() > maximum) {
        results.resize(maximum);
    }
    return results;
}

} // namespace ostrel
