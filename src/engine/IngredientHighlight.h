#pragma once

#include <QString>

namespace ostrel {

class SubstringIndex;

/// The highlighted ingredient text of IngredientChecker::highlightedIngredientsHTML(), with the lower-cased
/// names of often genetically modified ingredients indexed in `gmoNames`; keywords and additive codes come
/// from the engine's one reading of the text. Internal to the engine.
[[nodiscard]] QString highlightIngredients(const QString &text, const SubstringIndex &gmoNames);

} // namespace ostrel
