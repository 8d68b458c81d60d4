#include "scan/history/VerdictChip.h"

#include "platform/Localisation.h"
#include "platform/Theme.h"

namespace ostrel {

VerdictChip historyVerdictChip(VeganVerdict::Status status, bool hasAlcohol)
{
    if (status == VeganVerdict::Status::nonVegan || hasAlcohol)
        return {QStringLiteral("non_vegan"), QStringLiteral("xmark.circle.fill"), Theme::red()};
    switch (status) {
    case VeganVerdict::Status::mayContain:
        return {QStringLiteral("may_contain"), QStringLiteral("exclamationmark.triangle.fill"), Theme::orange()};
    case VeganVerdict::Status::vegan:
        return {QStringLiteral("vegan"), QStringLiteral("checkmark.circle.fill"), Theme::green()};
    case VeganVerdict::Status::unknown:
    case VeganVerdict::Status::nonVegan:
        break;
    }
    return {QStringLiteral("no_info"), QStringLiteral("questionmark.circle.fill"), Theme::gray()};
}

VerdictChip shoppingListStatusChip(VeganVerdict::Status status)
{
    switch (status) {
    case VeganVerdict::Status::vegan:
        return {QStringLiteral("status_vegan"), QStringLiteral("checkmark.circle.fill"), Theme::green()};
    case VeganVerdict::Status::nonVegan:
        return {QStringLiteral("status_non_vegan"), QStringLiteral("xmark.circle.fill"), Theme::red()};
    case VeganVerdict::Status::mayContain:
        return {QStringLiteral("status_may_contain"), QStringLiteral("exclamationmark.triangle.fill"), Theme::orange()};
    case VeganVerdict::Status::unknown:
        break;
    }
    return {QStringLiteral("status_unknown"), QStringLiteral("questionmark.circle.fill"), Theme::gray()};
}

VerdictChip shoppingListAlertChip(qsizetype alertCount)
{
    if (alertCount <= 0)
        return {
            Localisation::text("recommendation_no_alerts"), QStringLiteral("checkmark.shield.fill"), Theme::green()};
    // The format takes the count as a text, so a translation may not treat it as a plural number.
    return {Localisation::format("shopping_list_alerts_count_format", {QString::number(alertCount)}),
        QStringLiteral("exclamationmark.triangle.fill"), Theme::orange()};
}

} // namespace ostrel
