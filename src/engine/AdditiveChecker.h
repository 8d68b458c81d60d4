#pragma once

#include "engine/IngredientFinding.h"
#include "engine/ProductFacts.h"
#include "engine/VeganVerdict.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

/// Keywords grouped by two-letter language code ("en", "fr", "nl", "de", "es",
/// "it", "pt", "pl", "tr", "sv", "fi", "ar", "el"). The language only groups the
/// words: every matcher searches all languages at once.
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
    /// Dairy and egg keywords, 13 languages, as written (repetitions kept).
    [[nodiscard]] const KeywordMap &dairyProductsAndEggs() const;
    /// Meat keywords, 13 languages.
    [[nodiscard]] const KeywordMap &meatRelatedIngredients() const;
    /// Alcohol keywords, 10 languages (no "sv", "it" or "pt").
    [[nodiscard]] const KeywordMap &alcoholRelatedIngredients() const;
    /// Animal products that are neither dairy, eggs nor meat (fish and seafood, bee products,
    /// gelatine and collagen, carmine, shellac, wool fat), 13 languages.
    [[nodiscard]] const KeywordMap &otherAnimalIngredients() const;
    /// Label texts that mark a product as vegan, in table order, as stored.
    [[nodiscard]] const QStringList &veganLabels() const;

    /// Constant keyword lists of the personal avoidance checks and of the
    /// category comparison of alternatives; shared, never copied.
    [[nodiscard]] static const QStringList &palmOilKeywords();
    [[nodiscard]] static const QStringList &gmoKeywords();
    [[nodiscard]] static const QStringList &categoryStopWords();

    // --- matchers ---------------------------------------------------------

    /// The dairy, egg, meat, other animal and alcohol keywords whose words stand in `text` one after the
    /// other (case-insensitive; joined by blanks, hyphens or apostrophes), also inside the compound words
    /// of German, Dutch, Swedish and Finnish ("Vollmilchpulver" holds "Milch"), but not where a plant
    /// phrase holds them ("cocoa butter", "lait de coco") nor where the label says the product does not
    /// contain them ("sans lait", "no milk"), and the additive codes that name an animal ingredient
    /// whatever the maker ("E120", written "E 120" or "E-120" too), with what the text says about each:
    /// whether it is of animal origin, an alcohol whose source the label cannot tell, or ethanol, and
    /// whether it stands in the recipe or only in a cross-contact statement ("may contain milk"). Each
    /// keyword as written in its table, once per table entry. The one reading every user of the tables
    /// shares: the verdict, the insights, the highlighting and the word flagging.
    [[nodiscard]] QList<IngredientFinding> readIngredients(const QString &text) const;
    /// Every place of `text` where the reading found a keyword or an additive code of either table (in
    /// any of its written forms: "E120", "e 120", "E-120", "E 472 b"), with its span in
    /// TextWords::matchingForm(text) and the statement it stands in (none, cross-contact, absence), in
    /// the order of the text; one per ingredient: the longest keyword found on the same words.
    [[nodiscard]] QList<KeywordOccurrence> keywordOccurrences(const QString &text) const;
    /// For each word of `text` that a keyword, a compound stem or a plant phrase concerns, what the
    /// reading decided and why (keyword of which table and language, inside which statement, set aside
    /// by which plant phrase or opening); offsets in TextWords::matchingForm(text). For explaining.
    [[nodiscard]] QList<ReadingDecision> explainReading(const QString &text) const;
    /// The words of `text` that name a one-word keyword, directly or inside a compound, and the words
    /// of each additive code of either table, read in their context as readIngredients() reads them;
    /// offsets in TextWords::matchingForm(text).
    /// Compounds are read where a word, a letter or a keyword of the languages that glue nouns tells
    /// that the text is one of theirs; `everyCompound` reads them in any text, for a few words read
    /// by the camera, which may tell no language.
    [[nodiscard]] QList<FindingWord> findingWords(const QString &text, bool everyCompound = false) const;
    /// The text in the engine's matching form (lower case) with every word that a plant phrase or a
    /// plant compound holds blanked out ("almond milk" becomes "almond     "), for searches of dairy
    /// words that must not take a plant milk for milk.
    [[nodiscard]] static QString withoutPlantWords(const QString &text);
    /// Rennet cheese names contained in the lower-cased text, without the
    /// names contained in another found name, in table order.
    [[nodiscard]] QStringList findAnimalRennetCheeses(const QString &text) const;
    /// The additive numbers `text` writes, whether the tables hold them or not ("E330" too), in every form
    /// the reading recognises a code in ("E120", "e 120", "E-472 b", "E440ii"), lower-cased and without
    /// blanks or hyphens ("e120", "e472b", "e440ii"), in the order of the text, repetitions kept.
    [[nodiscard]] static QStringList additiveNumbersIn(const QString &text);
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
        const QStringList &additiveTags, const QStringList &labels, const QStringList &analysisTags) const;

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
        QString crossContact;
        QString alcoholFining;
        // The reasons of a vegan verdict of the local reading, shared by every such verdict.
        QMap<QString, QString> noNonVeganFoundReasons;
    };

    QMap<QString, QString> m_nonVeganAdditives;
    QMap<QString, QString> m_sourceUncertainAdditives;
    VerdictTexts m_texts;
};

} // namespace ostrel
