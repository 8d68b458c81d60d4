#pragma once

#include "engine/AdditiveChecker.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace ostrel {

class SubstringIndex;

/// Marks the pieces of an ingredient text for display: ingredients that are
/// often genetically modified, animal ingredients, and additives of animal or
/// uncertain origin, each wrapped in a span with its background colour.
///
/// The list of often genetically modified names is given at construction and
/// never changes; the detail screen passes `gmoIngredientList()`.
class IngredientChecker
{
public:
    explicit IngredientChecker(QStringList gmoIngredients);
    ~IngredientChecker();
    IngredientChecker(const IngredientChecker &) = default;
    IngredientChecker &operator=(const IngredientChecker &) = default;

    /// The names this checker marks as often genetically modified.
    [[nodiscard]] const QStringList &gmoIngredients() const { return m_gmoIngredients; }

    /// The ingredient text cut at every comma (empty stretches between commas
    /// dropped, each piece trimmed), the pieces joined with ", ", and inside
    /// each piece the words to flag wrapped in
    /// `<span style="background-color: lightcoral|lightblue|lightyellow">`
    /// and `</span>`. Every piece is HTML-escaped (& < > "), because
    /// ingredient texts come from a public database that anyone can edit; the
    /// flags are computed on the text as written.
    /// Light coral: the words naming an often genetically modified ingredient.
    /// Light blue: an animal keyword the verdict counts as an ingredient, as
    /// the reading found it ("milk" in "whole milk powder", "egg yolk", a
    /// compound word holding one, "Vollmilchpulver").
    /// Light yellow: a keyword the verdict only warns of (wine, beer or a
    /// spirit), an additive code of animal or uncertain origin, or a whole
    /// cross-contact statement naming an animal product ("May contain traces
    /// of milk."), which is one flag and leaves the ingredient before it in
    /// the piece its own.
    /// Where flags overlap, a statement wins, then light coral, then light
    /// blue. The text is read once.
    [[nodiscard]] QString highlightedIngredientsHTML(const QString &text, const AdditiveChecker &checker) const;

    /// The compiled-in list of crops, ingredients and product names that are
    /// often genetically modified (685 names in seven language blocks,
    /// repetitions kept).
    [[nodiscard]] static const QStringList &gmoIngredientList();

private:
    QStringList m_gmoIngredients;
    // Lower-cased names indexed for substring search; shared between copies,
    // and process-wide for the compiled-in list.
    std::shared_ptr<const SubstringIndex> m_index;
};

} // namespace ostrel
