#pragma once

#include <QString>
#include <QStringList>

namespace ostrel {

/// The pure rules of keeping an ingredient scan as a product: which scanned
/// text counts as an ingredient text, and the additive tags found in it.
class IngredientScan
{
public:
    /// The ingredient text of a scan: the trimmed scanned text, or the empty
    /// text when nothing was scanned or the text is one of the result sheet's
    /// nothing-flagged messages (in the current language).
    [[nodiscard]] static QString ingredientText(const QString &scanned);

    /// "en:" tags of the E-numbers in the text (an e, three or four digits and
    /// an optional letter or Roman numeral, any letter case, written as one
    /// word or with a blank or hyphen after the e: AdditiveChecker::additiveNumbersIn),
    /// lower-cased, each once, in the order of first occurrence.
    [[nodiscard]] static QStringList extractAdditiveTags(const QString &text);

    /// The origin tag of a scan's history entry: "IngredientScan-" and an
    /// upper-case UUID of its own.
    [[nodiscard]] static QString newEntryTag();
};

} // namespace ostrel
