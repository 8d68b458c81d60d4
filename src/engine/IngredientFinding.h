#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace ostrel {

/// The additive table a code found in a text stands in ("E120" in the non-vegan one, "E 471" in the
/// source-uncertain one); none for a keyword.
enum class AdditiveTable : quint8
{
    none,
    nonVegan,
    sourceUncertain,
};

/// What an ingredient text says about one keyword of the tables, read in its context: the keyword's
/// words outside plant phrases ("cocoa butter" is no butter), in a recipe or only in a cross-contact
/// statement ("may contain milk").
struct IngredientFinding
{
    /// How the keyword bears on a verdict.
    enum class Kind
    {
        /// Of animal origin (dairy, eggs, meat, fish, honey, ..., and drinks made with them).
        animal,
        /// Wine, beer or a spirit: animal only when fined with animal products, which labels do not say.
        alcohol,
        /// Ethanol itself, which is not of animal origin.
        ethanol,
        /// An additive code whose source a list's text does not settle ("E471", "E472e"): the product's
        /// additive list decides, so it is no finding of the verdict; it is shown and flagged as an additive.
        additive,
    };

    /// The keyword as written in its table ("Milch", "beef gelatin"), or the additive code as the additive
    /// tables write it ("E120", whether the text printed "E120", "e 120" or "E-120").
    QString keyword;
    Kind kind = Kind::animal;
    /// Found in the recipe, outside every cross-contact statement.
    bool inRecipe = false;
    /// Found inside a cross-contact statement.
    bool inCrossContact = false;

    friend bool operator==(const IngredientFinding &, const IngredientFinding &) = default;
};

/// A word of a text that names a one-word keyword, directly or inside a compound ("Vollmilchpulver"),
/// outside plant phrases, or the words of an additive code ("E 120"). Offsets are in the engine's matching
/// form of the text (TextWords::matchingForm), which has the length of the text for Latin-1 texts.
struct FindingWord
{
    qsizetype start = 0;
    qsizetype length = 0;
    QString keyword;
    IngredientFinding::Kind kind = IngredientFinding::Kind::animal;
    bool inCrossContact = false;
    AdditiveTable additive = AdditiveTable::none;

    friend bool operator==(const FindingWord &, const FindingWord &) = default;
};

/// One place of a text where the reading found a keyword: its span in the engine's matching form of the
/// text (TextWords::matchingForm), the keyword, and the statement it stands in. Where several keywords
/// are found on the same words ("egg" and "egg yolk"), only the longest is one. The verdict, the
/// highlighting and the avoidances can take their words from these, so all read the text alike.
struct KeywordOccurrence
{
    /// What the words around a keyword say of it.
    enum class Statement
    {
        /// Part of the recipe.
        none,
        /// Inside a cross-contact statement ("may contain milk", "made in a factory that handles egg").
        crossContact,
        /// Governed by a statement of absence ("free from milk", "sans lait"): nothing the product holds.
        absence,
    };

    qsizetype start = 0;
    qsizetype end = 0;
    QString keyword;
    IngredientFinding::Kind kind = IngredientFinding::Kind::animal;
    Statement statement = Statement::none;
    AdditiveTable additive = AdditiveTable::none;

    friend bool operator==(const KeywordOccurrence &, const KeywordOccurrence &) = default;
};

/// What the reading decided for one word of a text that a keyword, a compound stem or a plant phrase
/// concerns, for a contributor who asks why a text reads as it does.
struct ReadingDecision
{
    qsizetype start = 0; // in the matching form
    qsizetype end = 0;
    QString keyword; // the keyword found there, as in its table; empty when none counts
    QString group; // its table: "dairy and eggs", "meat", "other animal", "alcohol", "non-vegan additives", ...
    QString language; // its language code; empty for an additive code
    QString compoundStem; // the stem read inside the word, if any
    KeywordOccurrence::Statement statement = KeywordOccurrence::Statement::none;
    bool opening = false; // a word of a statement's own opening ("may contain")
    QString plantPhrase; // the plant phrase that masks it, as written in the rules
    bool plantCompound = false; // holds a stem only inside a plant compound ("kakaobutter")

    /// One line for a person: the words, then what was decided and why.
    [[nodiscard]] QString describe(QStringView matchingText) const;
};

} // namespace ostrel
