#include "engine/AvoidanceMatch.h"

#include "engine/AdditiveChecker.h"
#include "engine/KeywordIndex.h"
#include "engine/KeywordTables.h"
#include "engine/TextWords.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// Grams per 100 g above which a product counts as high in sugar or fat; a
// value equal to the limit is not high.
constexpr double highSugarLimit = 7.0;
constexpr double highFatLimit = 20.0;

// What the avoidance reading found in a product's texts: for each of the three keyword families, the
// keyword to show, as written in its list.
struct FamilyEvidence
{
    std::optional<QString> palmOil;
    std::optional<QString> gmo;
    std::optional<QString> alcohol;
};

// The reading's keywords of each family, in their matching form, to tell the families of found entries
// apart.
struct Families
{
    QSet<QString> palmOil;
    QSet<QString> gmo;
};

const Families &families()
{
    static const Families result = [] {
        Families f;
        for (const QString &keyword : KeywordTables::palmOilKeywords())
            f.palmOil.insert(TextWords::matchingForm(keyword));
        for (const QString &keyword : KeywordTables::gmoKeywords())
            f.gmo.insert(TextWords::matchingForm(keyword));
        return f;
    }();
    return result;
}

// The keywords of the three families as the engine's one reading finds them: whole words, in their phrases,
// not where a plant phrase holds them ("red wine vinegar", "palm oil free") nor where the text declares them
// absent ("sans alcool", "non-GMO", "not genetically modified"). Of several found keywords of a family the
// longest is shown ("contains genetically modified" rather than "genetically modified").
FamilyEvidence readFamilies(const QString &form)
{
    const KeywordIndex &index = KeywordIndex::avoidances();
    KeywordIndex::Matches matches;
    index.read(form, matches);
    FamilyEvidence evidence;
    const auto keep = [](std::optional<QString> &slot, const QString &keyword) {
        if (!slot || keyword.size() > slot->size())
            slot = keyword;
    };
    for (const KeywordIndex::Match &match : std::as_const(matches)) {
        const QString &lowered = index.loweredKeyword(match.entry);
        const QString &keyword = index.keyword(match.entry);
        if (families().palmOil.contains(lowered))
            keep(evidence.palmOil, keyword);
        else if (families().gmo.contains(lowered))
            keep(evidence.gmo, keyword);
        else
            keep(evidence.alcohol, keyword);
    }
    return evidence;
}

// Ingredients, categories and labels in one text, so that a keyword or a
// cheese name is found wherever the product mentions it; in matching form,
// made of the forms each text has (the verdict and the insights form them
// too), not formed anew.
QString searchedForm(const ProductFacts &product)
{
    QStringList parts = {product.ingredients.value_or(QString()), product.categories.value_or(QString())};
    if (product.labels && !product.labels->isEmpty())
        parts += *product.labels;
    else
        parts += QString();
    return TextWords::joinedMatchingForm(parts);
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

    const QString form = searchedForm(product);
    // Read once for the three keyword families, and only when one of them is asked for.
    FamilyEvidence found;
    if (profile.avoidAlcohol || profile.avoidPalmOil || profile.avoidGMO)
        found = readFamilies(form);
    const std::optional<NutrimentFacts> &nutriments = product.nutriments;

    if (profile.avoidAlcohol) {
        // The stored amount decides whatever the text says.
        const double alcohol = nutriments ? nutriments->alcohol : 0.0;
        const std::optional<QString> evidence = alcohol > 0.0 ? formatPer100g(alcohol) : found.alcohol;
        if (evidence) {
            matches.append(makeMatch("alcohol", "avoidance_match_alcohol_title", "avoidance_match_alcohol_detail",
                *evidence, AvoidanceMatch::Severity::avoid));
        }
    }
    if (profile.avoidPalmOil && found.palmOil) {
        matches.append(makeMatch("palm_oil", "avoidance_match_palm_oil_title", "avoidance_match_palm_oil_detail",
            *found.palmOil, AvoidanceMatch::Severity::caution));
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
        const QStringList cheeses = KeywordIndex::instance().rennetCheesesIn(form);
        if (!cheeses.isEmpty()) {
            matches.append(makeMatch("animal_rennet", "avoidance_match_animal_rennet_title",
                "avoidance_match_animal_rennet_detail", sortedAndJoined(cheeses), AvoidanceMatch::Severity::avoid));
        }
    }
    if (profile.avoidGMO && found.gmo) {
        matches.append(makeMatch("gmo", "avoidance_match_gmo_title", "avoidance_match_gmo_detail", *found.gmo,
            AvoidanceMatch::Severity::caution));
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
