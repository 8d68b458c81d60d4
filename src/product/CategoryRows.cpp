#include "product/CategoryRows.h"

#include "platform/Theme.h"

#include <QFontMetricsF>

#include <algorithm>

namespace ostrel {

namespace {

// Between two chips of a row, and between two rows joined into one.
constexpr qreal chipSpacing = 10;
// Height the list reserves per row of chips.
constexpr qreal reservedRowHeight = 30;

qreal rowWidth(const QStringList &row, const ChipWidth &chipWidth)
{
    // An empty row is -10 wide, so joining it to another adds nothing once the spacing is counted.
    qreal width = -chipSpacing;
    for (const QString &text : row)
        width += chipWidth(text) + chipSpacing;
    return width;
}

// Spaces of every kind and tabs; line breaks are content.
bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

ChipWidth systemChipWidth()
{
    return [metrics = QFontMetricsF(Theme::font(14))](
               const QString &text) { return metrics.horizontalAdvance(text) + 20; };
}

QStringList nonBlankCategories(const QStringList &categories)
{
    QStringList kept;
    for (const QString &entry : categories) {
        if (!std::all_of(entry.cbegin(), entry.cend(), isBlank))
            kept.append(entry);
    }
    return kept;
}

ChipRows chipRows(const QStringList &entries, qreal maxWidth, const ChipWidth &chipWidth)
{
    // The rows start with an empty one on purpose: it is the partner of the first exchange below, and
    // mergeRows absorbs it unless the first chip is wider than the whole row.
    ChipRows rows {QStringList()};
    QStringList current;
    qreal width = 0;
    for (const QString &entry : entries) {
        const qreal chip = chipWidth(entry);
        const auto count = static_cast<qreal>(current.size());
        if (width + chip + (count - 1) * chipSpacing <= maxWidth) {
            current.append(entry);
            width += chip + chipSpacing;
        } else if (current.size() < 3 && rows.constLast().size() < 3) {
            // A short row that cannot take the chip swaps with a short previous row, which takes the chip
            // instead; that row is not checked against the width again and may overflow.
            QStringList previous = rows.takeLast();
            rows.append(current);
            previous.append(entry);
            current = previous;
            width = rowWidth(current, chipWidth);
        } else {
            rows.append(current);
            current = QStringList {entry};
            width = chip;
        }
    }
    if (!current.isEmpty())
        rows.append(current);
    return mergeRows(rows, maxWidth, chipWidth);
}

ChipRows mergeRows(const ChipRows &rows, qreal maxWidth, const ChipWidth &chipWidth)
{
    if (rows.size() < 2)
        return rows;
    ChipRows merged;
    QStringList current = rows.constFirst();
    qreal currentWidth = rowWidth(current, chipWidth);
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList &row = rows.at(i);
        const qreal width = rowWidth(row, chipWidth);
        if (currentWidth + width + chipSpacing <= maxWidth) {
            current.append(row);
            currentWidth += width + chipSpacing;
        } else {
            merged.append(current);
            current = row;
            currentWidth = width;
        }
    }
    if (!current.isEmpty())
        merged.append(current);
    return merged;
}

qreal listHeight(const QStringList &categories, qreal width, const ChipWidth &chipWidth)
{
    const QStringList entries = nonBlankCategories(categories);
    if (entries.isEmpty())
        return 0;
    return reservedRowHeight * static_cast<qreal>(chipRows(entries, width, chipWidth).size());
}

} // namespace ostrel
