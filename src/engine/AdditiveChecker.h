#pragma once

#include "engine/ProductFacts.h"
#include "engine/VeganVerdict.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

/// Keywords grouped by two-letter language code ("en", "fr", "nl", "de", "es",
/// "pl", "tr", "sv", "fi", "ar", "el"). The language only groups the words:
/// every matcher searches all languages at once.
using KeywordMap = QMap<QString, QStringList>;

/// The rule object of the verdict engine: the compiled-in tables every verdict
/// rests on, the matchers that find table entries in a product's texts and
/// tags, and the evaluation that turns a product into a `VeganVerdict`.
///
/// The keyword tables are constant data shared by every checker of the
/// process (split and indexed once, thread-safe); a checker only builds the
/// two additive maps, whose explanation texts are localised at construction,
/// so a checker keeps the language that was active when it was made.
/// Nothing changes after construction: a checker may be read from any thread.
class AdditiveChecker
{
public:
    AdditiveChecker();

    // --- tables ---------------------------------------------------------

    /// 41 additive codes of animal origin ("E120", "E472e", ...), each mapped
    /// to the localised "additive_non_vegan_warning" text.
    [[nodiscard]] const QMap<QString, QString> &nonVeganAdditives() const { return m_nonVeganAdditives; }
    /// 2 additive codes that may be of animal or plant origin ("E322", "E471"),
    /// each mapped to the localised "additive_source_uncertain_warning" text.
    [[nodiscard]] const QMap<QString, QString> &sourceUncertainAdditives() const { return m_sourceUncertainAdditives; }
    /// Cheese names made with animal rennet, lower case, in table order.
    [[nodiscard]] const QStringList &animalRennetCheeses() const;
    /// Dairy and egg keywords, 11 languages, as written (repetitions kept).
    [[nodiscard]] const KeywordMap &dairyProductsAndEggs() const;
    /// Meat keywords, 10 languages (no "sv").
    [[nodiscard]] const KeywordMap &meatRelatedIngredients() const;
    /// Alcohol keywords, 10 languages (no "sv").
    [[nodiscard]] const KeywordMap &alcoholRelatedIngredients() const;
    /// Label texts that mark a product as vegan, in table order, as stored.
    [[nodiscard]] const QStringList &veganLabels() const;

    /// Constant keyword lists of the personal avoidance checks and of the
    /// category comparison of alternatives; shared, never copied.
    [[nodiscard]] static const QStringList &palmOilKeywords();
    [[nodiscard]] static const QStringList &gmoKeywords();
    [[nodiscard]] static const QStringList &categoryStopWords();

    // --- matchers ---------------------------------------------------------

    /// Dairy, egg, meat and alcohol keywords all of whose words occur among
    /// the words of `text` (case-insensitive; order and adjacency do not
    /// matter). Each keyword as written in its table, once per table entry.
    [[nodiscard]] QStringList findNonVeganIngredients(const QString &text) const;
    /// Rennet cheese names contained in the lower-cased text, without the
    /// names contained in another found name, in table order.
    [[nodiscard]] QStringList findAnimalRennetCheeses(const QString &text) const;
    /// Codes of `nonVeganAdditives` named by the tags ("en:e120" or "e120"),
    /// in tag order, as written in the table; other language prefixes never
    /// match.
    [[nodiscard]] QStringList findNonVeganAdditives(const QStringList &additiveTags) const;
    /// The same on `sourceUncertainAdditives`.
    [[nodiscard]] QStringList findSourceUncertainAdditives(const QStringList &additiveTags) const;
    /// True when some label equals some vegan label, both trimmed and
    /// lower-cased.
    [[nodiscard]] bool hasVeganLabel(const QStringList &labels) const;

    // --- evaluation -------------------------------------------------------

    /// The verdict of one product. An absent and an empty categories text
    /// give the same verdict. Pure: the same arguments give the same verdict.
    [[nodiscard]] VeganVerdict evaluate(const QString &ingredients, const std::optional<QString> &categories,
                                        const QStringList &additiveTags, const QStringList &labels,
                                        const QStringList &analysisTags) const;

    /// The verdict of a stored product: its fields passed as above, absent
    /// texts as empty (categories as absent), absent lists as empty.
    [[nodiscard]] VeganVerdict evaluate(const ProductFacts &product) const;

private:
    /// The texts a verdict writes, localised once at construction so that
    /// evaluating (once per drawn row) does no string-table lookups.
    struct VerdictTexts
    {
        QString sourceProductData;
        QString nonVeganProduct;
        QString veganLabelDetected;
        QString noInfo;
        QString nonVeganIngredient;
        QString animalRennetWarning;
        QString nonVeganCategory;
        QString noNonVeganFound;
    };

    QMap<QString, QString> m_nonVeganAdditives;
    QMap<QString, QString> m_sourceUncertainAdditives;
    VerdictTexts m_texts;
};

} // namespace ostrel
