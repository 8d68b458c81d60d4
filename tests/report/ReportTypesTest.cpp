/*
 * Checks that each report issue and expected vegan status maps to the raw value, translation key
 * and symbol the form lists, and that parsing a raw string back accepts only exact matches. Tables
 * of expected rows are walked by index against allProductReportIssues and
 * allReportedVeganStatuses, so a reordered or added enumerator fails either the size assertion or
 * a row comparison. A last test reads both enumerations through Qt's meta-object system, tying
 * each key name to its raw value and checking the details limit exposed there.
 */
#include "report/ReportTypes.h"

#include <gtest/gtest.h>

#include <QMetaEnum>

using namespace ostrel;

namespace {

// One expected row per issue: the enumerator, the raw string that is written out and parsed back,
// the translation key and the symbol name.
struct IssueCase
{
    ProductReportIssue issue;
    const char *raw;
    const char *labelKey;
    const char *symbol;
};

// Like IssueCase, but for expected statuses, which carry no symbol.
struct StatusCase
{
    ReportedVeganStatus status;
    const char *raw;
    const char *labelKey;
};

// In declaration order: the form lists them so.
const IssueCase issueCases[] = {
    {ProductReportIssue::WrongVeganStatus, "wrongVeganStatus", "report_issue_wrong_status", "leaf.circle"},
    {ProductReportIssue::MissingIngredients, "missingIngredients", "report_issue_missing_ingredients",
        "text.badge.plus"},
    {ProductReportIssue::WrongProductDetails, "wrongProductDetails", "report_issue_wrong_details", "info.circle"},
    {ProductReportIssue::Other, "other", "report_issue_other", "ellipsis.circle"},
};

// Rows follow the order of allReportedVeganStatuses, because the loop below compares them position
// by position.
const StatusCase statusCases[] = {
    {ReportedVeganStatus::Vegan, "vegan", "report_expected_vegan"},
    {ReportedVeganStatus::NonVegan, "nonVegan", "report_expected_non_vegan"},
    {ReportedVeganStatus::MayContain, "mayContain", "report_expected_may_contain"},
    {ReportedVeganStatus::NotSure, "notSure", "report_expected_not_sure"},
};

TEST(ReportTypesTest, IssuesHaveTheirRawValuesLabelsAndSymbolsInFormOrder)
{
    // The sizes are asserted first so that issueCases[i] cannot be read past its end if the
    // enumeration grows.
    ASSERT_EQ(std::size(issueCases), allProductReportIssues.size());
    for (std::size_t i = 0; i < allProductReportIssues.size(); ++i) {
        const IssueCase &c = issueCases[i];
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(allProductReportIssues[i], c.issue);
        EXPECT_EQ(ReportTypes::rawValue(c.issue), QLatin1String(c.raw));
        EXPECT_STREQ(ReportTypes::labelKey(c.issue), c.labelKey);
        EXPECT_EQ(ReportTypes::symbol(c.issue), QLatin1String(c.symbol));
        // Parsing the raw value must give back the same enumerator, so rawValue and
        // productReportIssueFromRaw round-trip for every issue.
        EXPECT_EQ(productReportIssueFromRaw(QString::fromLatin1(c.raw)), c.issue);
    }
}

TEST(ReportTypesTest, ExpectedStatusesHaveTheirRawValuesAndLabelsInFormOrder)
{
    ASSERT_EQ(std::size(statusCases), allReportedVeganStatuses.size());
    for (std::size_t i = 0; i < allReportedVeganStatuses.size(); ++i) {
        const StatusCase &c = statusCases[i];
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(allReportedVeganStatuses[i], c.status);
        EXPECT_EQ(ReportTypes::rawValue(c.status), QLatin1String(c.raw));
        EXPECT_STREQ(ReportTypes::labelKey(c.status), c.labelKey);
        EXPECT_EQ(reportedVeganStatusFromRaw(QString::fromLatin1(c.raw)), c.status);
    }
}

TEST(ReportTypesTest, OnlyExactRawValuesAreAccepted)
{
    // Each text here must be refused by both parsers: the empty string, a wrong letter case, a
    // leading blank, an unknown word and a label key. For example, "Other" is refused although
    // "other" parses.
    for (const char *text : {"", "WrongVeganStatus", "wrongveganstatus", " other", "Other", "notsure", "NotSure",
             "unknown", "report_issue_other"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(productReportIssueFromRaw(QString::fromLatin1(text)).has_value());
        EXPECT_FALSE(reportedVeganStatusFromRaw(QString::fromLatin1(text)).has_value());
    }
}

// QML reaches an enumeration value only by a capitalised name; the raw value is that name with a small
// first letter, so a renamed enumerator cannot silently drift from what the message writes.
TEST(ReportTypesTest, QmlNamesAreTheRawValuesCapitalised)
{
    const QMetaEnum issues = QMetaEnum::fromType<ProductReportIssue>();
    // Matching key counts mean every enumerator known to the meta-object system is also in
    // allProductReportIssues.
    ASSERT_EQ(issues.keyCount(), static_cast<int>(allProductReportIssues.size()));
    for (int i = 0; i < issues.keyCount(); ++i) {
        const QString key = QString::fromLatin1(issues.key(i));
        const auto issue = static_cast<ProductReportIssue>(issues.value(i));
        EXPECT_TRUE(key.front().isUpper()) << key.toStdString();
        // For example, the key "WrongVeganStatus" with its first letter lowered gives
        // "wrongVeganStatus", which must equal rawValue.
        EXPECT_EQ(key.front().toLower() + key.mid(1), ReportTypes::rawValue(issue));
    }
    const QMetaEnum statuses = QMetaEnum::fromType<ReportedVeganStatus>();
    ASSERT_EQ(statuses.keyCount(), static_cast<int>(allReportedVeganStatuses.size()));
    for (int i = 0; i < statuses.keyCount(); ++i) {
        const QString key = QString::fromLatin1(statuses.key(i));
        const auto status = static_cast<ReportedVeganStatus>(statuses.value(i));
        EXPECT_TRUE(key.front().isUpper()) << key.toStdString();
        EXPECT_EQ(key.front().toLower() + key.mid(1), ReportTypes::rawValue(status));
    }
    // The limit is read by its key name, so a rename or a changed value of MaxDetailsLength fails
    // here.
    EXPECT_EQ(QMetaEnum::fromType<ReportTypes::Limit>().keyToValue("MaxDetailsLength"), 2000);
}

} // namespace
