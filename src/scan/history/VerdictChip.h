#pragma once

#include "engine/VeganVerdict.h"

#include <QColor>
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
