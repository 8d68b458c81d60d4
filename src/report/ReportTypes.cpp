/*
 * Gives each issue and expected status its raw value, label key and symbol from two fixed tables
 * read by the enumerator's integer value, so each table must follow its enumeration's declaration
 * order. Reading by raw value scans the enumerators and compares exactly. Hashes are taken over
 * the raw strings. A value outside an enumeration reads as that table's last row.
 */
#include "report/ReportTypes.h"

#include <QHashFunctions>

namespace ostrel {

namespace {

// The pointers refer to string literals in the tables, so the row owns nothing and no copy is
// kept.
struct IssueRow
{
    const char16_t *raw;
    const char *labelKey;
    const char16_t *symbol;
};

struct StatusRow
{
    const char16_t *raw;
    const char *labelKey;
};

// In declaration order: the enumerator's value is the index.
constexpr std::array<IssueRow, 4> kIssues {{
    {u"wrongVeganStatus", "report_issue_wrong_status", u"leaf.circle"},
    {u"missingIngredients", "report_issue_missing_ingredients", u"text.badge.plus"},
    {u"wrongProductDetails", "report_issue_wrong_details", u"info.circle"},
    {u"other", "report_issue_other", u"ellipsis.circle"},
}};

constexpr std::array<StatusRow, 4> kStatuses {{
    {u"vegan", "report_expected_vegan"},
    {u"nonVegan", "report_expected_non_vegan"},
    {u"mayContain", "report_expected_may_contain"},
    {u"notSure", "report_expected_not_sure"},
}};

// A value outside the enumeration (a cast from a stray integer, say from QML) reads as the last case, which is
// the neutral one of each list, rather than past the table.
const IssueRow &rowOf(ProductReportIssue issue)
{
    // Example: an issue cast from 7 gives an index not below 4, so index 3, the "other" row, is
    // read.
    const auto index = static_cast<std::size_t>(issue);
    return kIssues[index < kIssues.size() ? index : kIssues.size() - 1];
}

const StatusRow &rowOf(ReportedVeganStatus status)
{
    const auto index = static_cast<std::size_t>(status);
    return kStatuses[index < kStatuses.size() ? index : kStatuses.size() - 1];
}

} // namespace

namespace ReportTypes {

QString rawValue(ProductReportIssue issue)
{
    return QString::fromUtf16(rowOf(issue).raw);
}

const char *labelKey(ProductReportIssue issue)
{
    return rowOf(issue).labelKey;
}

QString symbol(ProductReportIssue issue)
{
    return QString::fromUtf16(rowOf(issue).symbol);
}

QString rawValue(ReportedVeganStatus status)
{
    return QString::fromUtf16(rowOf(status).raw);
}

const char *labelKey(ReportedVeganStatus status)
{
    return rowOf(status).labelKey;
}

size_t qHash(ProductReportIssue issue, size_t seed) noexcept
{
    // Hashing via rowOf means a stray integer value hashes exactly like Other.
    return ::qHash(QStringView(rowOf(issue).raw), seed);
}

size_t qHash(ReportedVeganStatus status, size_t seed) noexcept
{
    return ::qHash(QStringView(rowOf(status).raw), seed);
}

} // namespace ReportTypes

std::optional<ProductReportIssue> productReportIssueFromRaw(QStringView raw)
{
    // Exact, case-sensitive match: "WrongVeganStatus" finds nothing, because the raw value is
    // "wrongVeganStatus".
    for (const ProductReportIssue issue : allProductReportIssues) {
        if (raw == QStringView(rowOf(issue).raw))
            return issue;
    }
    return std::nullopt;
}

std::optional<ReportedVeganStatus> reportedVeganStatusFromRaw(QStringView raw)
{
    for (const ReportedVeganStatus status : allReportedVeganStatuses) {
        if (raw == QStringView(rowOf(status).raw))
            return status;
    }
    return std::nullopt;
}

} // namespace ostrel
