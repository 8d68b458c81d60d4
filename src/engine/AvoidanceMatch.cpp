#include "engine/AvoidanceMatch.h"

#include "engine/AdditiveChecker.h"
#include "engine/KeywordMatcher.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// Grams per 100 g above which a product counts as high in sugar or fat; a
// value equal to the limit is not high.
constexpr double highSugarLimit = 7.0;
constexpr double highFatLimit = 20.0;

const KeywordMatcher &palmOilMatcher()
{
    static const KeywordMatcher matcher(AdditiveChecker::palmOilKeywords());
    return matcher;
}

const KeywordMatcher &gmoMatcher()
{
    static const KeywordMatcher matcher(AdditiveChecker::gmoKeywords());
    return matcher;
}

// The alcohol keywords are compiled-in tables that every checker shares, so
// the first checker to ask prepares them for the whole process.
const KeywordMatcher &alcoholMatcher(const AdditiveChecker &checker)
{
    static const KeywordMatcher matcher = [&checker] {
        QStringList all;
        const KeywordMap &byLanguage = checker.alcoholRelatedIngredients();
        for (auto it = byLanguage.cbegin(); it != byLanguage.cend(); ++it) {
            all += it.value();
        }
        return KeywordMatcher(all);
    }();
    return matcher;
}

// Ingredients, categories and labels in one text, so that a keyword or a
// cheese name is found wherever the product mentions it.
QString searchedText(const ProductFacts &product)
{
    QString text = product.ingredients.value_or(QString());
    text += u' ';
    text += product.categories.value_or(QString());
    text += u' ';
    if (product.labels) {
        text += product.labels->join(u' ');
    }
    return text;
}

QString sortedAndJoined(QStringList items)
{
    std::sort(items.begin(), items.end());
    return items.join(QStringLiteral(", "));
}

AvoidanceMatch makeMatch(
    const char *id, const char *titleKey, const char *detailKey, QString evidence, AvoidanceMatch::Severity severity)
{
    return AvoidanceMatch {QString::fromLatin1(id), QString::fromLatin1(titleKey), QString::fromLatin1(detailKey),
        std::move(evidence), severity};
}

} // namespace

QList<AvoidanceMatch> avoidanceMatches(
    const ProductFacts &product, const AdditiveChecker &checker, const AvoidanceProfile &profile)
{
    QList<AvoidanceMatch> matches;
    if (!profile.asksForAnything()) {
        return matches;
    }

    const QString text = searchedText(product);
    // Lower-cased and split once for the three keyword searches, and only
    // when one of them runs.
    std::optional<KeywordMatcher::Text> prepared;
    const auto searched = [&]() -> const KeywordMatcher::Text & {
        if (!prepared) {
            prepared.emplace(text);
        }
        return *prepared;
    };
    const std::optional<NutrimentFacts> &nutriments = product.nutriments;

    if (profile.avoidAlcohol) {
        const double alcohol = nutriments ? nutriments->alcohol : 0.0;
        std::optional<QString> evidence;
        if (alcohol > 0.0) {
            evidence = formatPer100g(alcohol);
        } else {
            evidence = alcoholMatcher(checker).firstMatch(searched());
        }
        if (evidence) {
            matches.append(makeMatch("alcohol", "avoidance_match_alcohol_title", "avoidance_match_alcohol_detail",
                *evidence, AvoidanceMatch::Severity::avoid));
        }
    }
    if (profile.avoidPalmOil) {
        if (auto evidence = palmOilMatcher().firstMatch(searched())) {
            matches.append(makeMatch("palm_oil", "avoidance_match_palm_oil_title", "avoidance_match_palm_oil_detail",
                *evidence, AvoidanceMatch::Severity::caution));
        }
    }
    if (profile.avoidSourceUncertainAdditives && product.additives_tags) {
        const QStringList codes = checker.findSourceUncertainAdditives(*product.additives_tags);
        if (!codes.isEmpty()) {
            matches.append(makeMatch("source_uncertain_additives", "avoidance_match_uncertain_additives_title",
                "avoidance_match_uncertain_additives_detail", sortedAndJoined(codes),
                AvoidanceMatch::Severity::caution));
        }
    }
    if (profile.strictAnimalRennet) {
        const QStringList cheeses = checker.findAnimalRennetCheeses(text);
        if (!cheeses.isEmpty()) {
            matches.append(makeMatch("animal_rennet", "avoidance_match_animal_rennet_title",
                "avoidance_match_animal_rennet_detail", sortedAndJoined(cheeses), AvoidanceMatch::Severity::avoid));
        }
    }
    if (profile.avoidGMO) {
        if (auto evidence = gmoMatcher().firstMatch(searched())) {
            matches.append(makeMatch("gmo", "avoidance_match_gmo_title", "avoidance_match_gmo_detail", *evidence,
                AvoidanceMatch::Severity::caution));
        }
    }
    // A comparison with NaN is false, so a value that is not a number never
    // counts as high.
    if (profile.avoidHighSugar && nutriments && nutriments->sugars > highSugarLimit) {
        matches.append(makeMatch("high_sugar", "avoidance_match_high_sugar_title", "avoidance_match_high_sugar_detail",
            formatPer100g(nutriments->sugars), AvoidanceMatch::Severity::caution));
    }
    if (profile.avoidHighFat && nutriments && nutriments->fat > highFatLimit) {
        matches.append(makeMatch("high_fat", "avoidance_match_high_fat_title", "avoidance_match_high_fat_detail",
            formatPer100g(nutriments->fat), AvoidanceMatch::Severity::caution));
    }
    return matches;
}

std::optional<QString> firstKeywordMatch(const QStringList &keywords, const QString &text)
{
    return KeywordMatcher(keywords).firstMatch(KeywordMatcher::Text(text));
}

std::optional<QString> alcoholEvidence(const QString &text, const AdditiveChecker &checker, double alcoholPer100g)
{
    // The stored amount decides whatever the text says.
    if (alcoholPer100g > 0.0) {
        return formatPer100g(alcoholPer100g);
    }
    return alcoholMatcher(checker).firstMatch(KeywordMatcher::Text(text));
}

QString formatPer100g(double grams)
{
    // One fraction digit only when the value is not whole (std::round rounds
    // halves away from zero), so 12.0 reads "12" and 7.3 reads "7.3".
    QString number;
    if (std::isfinite(grams)) {
        const int digits = std::round(grams) != grams ? 1 : 0;
        number = QLocale().toString(grams, 'f', digits);
    } else {
        number = QString::number(grams);
    }
    const QString format = qtTrId("nutrient_per_100g_format");
    // Without a translation the lookup gives the key itself, which has no
    // place for the amount; showing the key is the rule for missing texts,
    // and QString::arg would log a warning on every drawn row.
    if (!format.contains(QLatin1String("%1"))) {
        return format;
    }
    return format.arg(number);
}

} // namespace ostrel
