#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ostrel {

/// The keywords of one language in one keyword table.
struct LanguageKeywords
{
    QString language;
    QStringList keywords;
};

/// An additive code of animal origin ("E120", "E472e"), and whether it names one animal ingredient whatever
/// the maker (carmine, gelatine, beeswax, shellac): a list that prints such a code names an animal ingredient,
/// while for the others the product database's additive list, not the list's text, says what the product holds.
struct NonVeganAdditiveCode
{
    QString code;
    bool animalIngredient = false;
};

/// The compiled-in word lists of the verdict engine, exactly as written
/// (capitals, accents and repetitions kept), in table order.
///
/// Each list is built once per process on first use (a function-local static,
/// so the first use is thread-safe) from string literals that are not copied.
class KeywordTables
{
public:
    [[nodiscard]] static const QList<NonVeganAdditiveCode> &nonVeganAdditiveCodes();
    [[nodiscard]] static const QStringList &sourceUncertainAdditiveCodes();
    [[nodiscard]] static const QStringList &animalRennetCheeses();
    [[nodiscard]] static const QList<LanguageKeywords> &dairyProductsAndEggs();
    [[nodiscard]] static const QList<LanguageKeywords> &meatRelatedIngredients();
    [[nodiscard]] static const QList<LanguageKeywords> &alcoholRelatedIngredients();
    [[nodiscard]] static const QList<LanguageKeywords> &otherAnimalIngredients();
    [[nodiscard]] static const QStringList &veganLabels();
    [[nodiscard]] static const QStringList &palmOilKeywords();
    [[nodiscard]] static const QStringList &gmoKeywords();
    [[nodiscard]] static const QStringList &categoryStopWords();
    [[nodiscard]] static const QStringList &gmoIngredients();
};

} // namespace ostrel
