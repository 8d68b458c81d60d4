#pragma once

#include <QString>
#include <QtGlobal>

namespace ostrel {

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
    };

    /// The keyword as written in its table ("Milch", "beef gelatin").
    QString keyword;
    Kind kind = Kind::animal;
    /// Found in the recipe, outside every cross-contact statement.
    bool inRecipe = false;
    /// Found inside a cross-contact statement.
    bool inCrossContact = false;

    friend bool operator==(const IngredientFinding &, const IngredientFinding &) = default;
};

/// A word of a text that names a one-word keyword, directly or inside a compound ("Vollmilchpulver"),
/// outside plant phrases. Offsets are in the engine's matching form of the text
/// (TextWords::matchingForm), which has the length of the text for Latin-1 texts.
struct FindingWord
{
    qsizetype start = 0;
    qsizetype length = 0;
    QString keyword;
    IngredientFinding::Kind kind = IngredientFinding::Kind::animal;
    bool inCrossContact = false;

    friend bool operator==(const FindingWord &, const FindingWord &) = default;
};

} // namespace ostrel
