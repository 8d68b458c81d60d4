#pragma once

#include <QObject>
#include <QString>
#include <QStringView>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

namespace ostrel {

/// The two choices of a correction report, and the form's length limit, for C++ and QML alike.
///
/// QML reaches an enumeration value only when its name starts with a capital letter, so the enumerators are
/// capitalised; their raw values, which the report message writes out, keep the lower-camel-case names
/// ("wrongVeganStatus"). In QML: `ReportTypes.WrongVeganStatus`, `ReportTypes.NotSure`,
/// `ReportTypes.MaxDetailsLength`.
namespace ReportTypes {
Q_NAMESPACE
QML_ELEMENT

/// What is wrong with the product, in the order the form lists it.
enum class ProductReportIssue
{
    WrongVeganStatus,
    MissingIngredients,
    WrongProductDetails,
    Other,
};
Q_ENUM_NS(ProductReportIssue)

/// The status the user expects, in the order the form lists it.
enum class ReportedVeganStatus
{
    Vegan,
    NonVegan,
    MayContain,
    NotSure,
};
Q_ENUM_NS(ReportedVeganStatus)

/// Limits of the form. An enumeration only because QML reads a namespace's enumerations and nothing else.
enum Limit
{
    /// Longest description the form accepts, in user-perceived characters (an emoji or an accented letter
    /// counts once, however many code units it takes). Long enough for any correction. The chat counts code
    /// units, so a description of many-unit characters can be longer than one message holds: the message then
    /// gives way to fit (ReportMessage), the description last.
    MaxDetailsLength = 2000,
};
Q_ENUM_NS(Limit)

} // namespace ReportTypes

using ProductReportIssue = ReportTypes::ProductReportIssue;
using ReportedVeganStatus = ReportTypes::ReportedVeganStatus;

/// Every issue, in declaration order.
inline constexpr std::array<ProductReportIssue, 4> allProductReportIssues {ProductReportIssue::WrongVeganStatus,
    ProductReportIssue::MissingIngredients, ProductReportIssue::WrongProductDetails, ProductReportIssue::Other};

/// Every expected status, in declaration order.
inline constexpr std::array<ReportedVeganStatus, 4> allReportedVeganStatuses {ReportedVeganStatus::Vegan,
    ReportedVeganStatus::NonVegan, ReportedVeganStatus::MayContain, ReportedVeganStatus::NotSure};

/// The form's starting choices.
inline constexpr ProductReportIssue defaultProductReportIssue = ProductReportIssue::WrongVeganStatus;
inline constexpr ReportedVeganStatus defaultReportedVeganStatus = ReportedVeganStatus::NotSure;

namespace ReportTypes {

/// The raw value, which is also the identity of the form's rows: "wrongVeganStatus", "missingIngredients",
/// "wrongProductDetails" or "other".
[[nodiscard]] QString rawValue(ProductReportIssue issue);
/// The localisation key of the issue's label ("report_issue_wrong_status", ...).
[[nodiscard]] const char *labelKey(ProductReportIssue issue);
/// The platform symbol shown beside the label ("leaf.circle", ...).
[[nodiscard]] QString symbol(ProductReportIssue issue);

/// "vegan", "nonVegan", "mayContain" or "notSure".
[[nodiscard]] QString rawValue(ReportedVeganStatus status);
/// The localisation key of the status's label ("report_expected_vegan", ...).
[[nodiscard]] const char *labelKey(ReportedVeganStatus status);

/// Hashes of the raw values, so they agree with the textual identity.
[[nodiscard]] size_t qHash(ProductReportIssue issue, size_t seed = 0) noexcept;
[[nodiscard]] size_t qHash(ReportedVeganStatus status, size_t seed = 0) noexcept;

} // namespace ReportTypes

/// The issue whose raw value is exactly `raw` (letter case counts), or none.
[[nodiscard]] std::optional<ProductReportIssue> productReportIssueFromRaw(QStringView raw);
/// The expected status whose raw value is exactly `raw` (letter case counts), or none.
[[nodiscard]] std::optional<ReportedVeganStatus> reportedVeganStatusFromRaw(QStringView raw);

} // namespace ostrel
