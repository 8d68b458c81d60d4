#pragma once

#include <QString>

namespace ostrel {

class AdditiveChecker;
class SubstringIndex;

/// The highlighted ingredient text of IngredientChecker::highlightedIngredientsHTML(), with the lower-cased
/// names of often genetically modified ingredients indexed in `gmoNames`. Internal to the engine.
[[nodiscard]] QString highlightIngredients(
    const QString &text, const AdditiveChecker &checker, const SubstringIndex &gmoNames);

} // namespace ostrel
