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

/// The compiled-in word lists of the verdict engine, exactly as written
/// (capitals, accents and repetitions kept), in table order.
///
/// Each list is built once per process on first use (a function-local static,
/// so the first use is thread-safe) from string literals that are not copied.
class KeywordTables
{
public:
    [[nodiscard]] static const QStringList &nonVeganAdditiveCodes();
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
