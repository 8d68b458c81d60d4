#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace ostrel {

/// The estimated width of a category chip for a text, in points. Injected so that the row rules can be
/// checked with chosen widths; the application measures with systemChipWidth().
using ChipWidth = std::function<qreal(const QString &)>;

/// A chip list's layout: rows in order, each the texts of its chips in order. A row may be empty.
using ChipRows = QList<QStringList>;

/// The chip width the category list uses: the text measured in the system font at 14 points, plus 20 for
/// the chip's padding. An estimate on purpose: the chip itself is drawn in the footnote font.
[[nodiscard]] ChipWidth systemChipWidth();

/// The entries that hold more than spaces and tabs, kept untrimmed and in their order. A line break
/// counts as content, so an entry of a single line break stays.
[[nodiscard]] QStringList nonBlankCategories(const QStringList &categories);

/// Packs the entries into rows no wider than `maxWidth` (chips 10 apart), letting a short row trade
/// places with the previous one so a wide chip does not end up alone after a nearly empty row; then
/// joins neighbouring rows that fit together (mergeRows). A chip wider than `maxWidth` still gets a
/// row, which then overflows. The result may hold an empty first row and need not keep the entries'
/// order.
[[nodiscard]] ChipRows chipRows(const QStringList &entries, qreal maxWidth, const ChipWidth &chipWidth);

/// Joins each row onto the one before it while the two fit within `maxWidth` with 10 between them. An
/// empty row counts as 10 narrower than nothing, so it joins any neighbour.
[[nodiscard]] ChipRows mergeRows(const ChipRows &rows, qreal maxWidth, const ChipWidth &chipWidth);

/// The height the list reserves for its chips at `width`: 30 per row of chipRows of the non-blank
/// entries, 0 when there are none.
[[nodiscard]] qreal listHeight(const QStringList &categories, qreal width, const ChipWidth &chipWidth);

} // namespace ostrel
