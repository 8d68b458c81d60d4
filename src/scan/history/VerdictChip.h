#pragma once

#include "engine/VeganVerdict.h"

#include <QColor>
#include <QList>
#include <QString>

namespace ostrel {

/// What a chip of the scan tab shows: a localisation key (or, where noted, a finished text), a platform
/// symbol name and the colour of both.
struct VerdictChip
{
    QString text;
    QString symbol;
    QColor color;
    friend bool operator==(const VerdictChip &, const VerdictChip &) = default;
};

/// How strongly a history card's chip is tinted with its colour (0 to 1).
inline constexpr double historyChipTintOpacity = 0.2;
/// How strongly the chips of a shopping-list card are tinted with their colours (0 to 1).
inline constexpr double shoppingListChipTintOpacity = 0.12;

/// A chip's fill: its colour at `tintOpacity`, drawn over whatever its card shows.
[[nodiscard]] QColor chipFill(const QColor &color, double tintOpacity);

/// The colour of a chip's label, its text and symbol: the chip's colour in the least deeper shade that reads as
/// body text (4.5:1) on the chip's fill wherever the chip may stand. `cards` are the opaque colours the card
/// shows under the chip there (a card that lets the theme's gradient through shows a band of them). The
/// platform's green reads at only 1.9:1 on its own light tint, its red at 2.7:1.
[[nodiscard]] QColor chipLabelColor(const QColor &color, double tintOpacity, const QList<QColor> &cards);

/// The chip of a history card: the verdict's status, except that a product with alcohol in its nutrients
/// always reads as not vegan (the ingredient text of a drink rarely names the alcohol). `text` is a key.
[[nodiscard]] VerdictChip historyVerdictChip(VeganVerdict::Status status, bool hasAlcohol);

/// The status chip of a shopping-list card; `text` is a key. Unlike the history card it shows the status
/// alone, with the detail screens' status names.
[[nodiscard]] VerdictChip shoppingListStatusChip(VeganVerdict::Status status);

/// The alert chip of a shopping-list card for `alertCount` avoidance matches; `text` is finished, in the
/// current language.
[[nodiscard]] VerdictChip shoppingListAlertChip(qsizetype alertCount);

} // namespace ostrel
