/*
 * Tests the helpers that turn a vegan verdict into what the screens show. It checks the names,
 * colours, headers and severity styles for each status, confidence and severity, and how reasons
 * and warnings become sorted rows. It also checks the order of sources and how the chip and
 * evidence texts fill their formats. Tests that compare shown words hold an English Localisation
 * for their whole run, so lookups give the English text.
 */
#include "product/VerdictPresentation.h"

#include "platform/Localisation.h"
#include "platform/Theme.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using Status = VeganVerdict::Status;
using Confidence = VeganVerdict::Confidence;
using Source = VeganVerdict::Source;

// Keeps the pairs in the order given, duplicates included, so an expected list reads exactly as
// the rows should come out.
QList<FindingRow> rows(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    QList<FindingRow> list;
    for (const auto &[finding, explanation] : pairs)
        list.append({QString::fromUtf8(finding), QString::fromUtf8(explanation)});
    return list;
}

// QMap::insert replaces an earlier pair with the same finding. The map iterates by UTF-16 code
// unit, so the order it hands over is not already the order a test expects.
QMap<QString, QString> findings(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    QMap<QString, QString> map;
    for (const auto &[finding, explanation] : pairs)
        map.insert(QString::fromUtf8(finding), QString::fromUtf8(explanation));
    return map;
}

TEST(VerdictPresentation, StatusConfidenceAndSeverityLookTheSameEverywhere)
{
    const Localisation english(QStringLiteral("en"));
    struct StatusCase
    {
        Status status;
        QString name;
        QColor color;
        VerdictHeader header;
    };
    const StatusCase statuses[] = {
        {Status::vegan, QStringLiteral("Vegan"), Theme::green(),
            {QStringLiteral("checkmark.circle.fill"), QStringLiteral("vegan_prod"), QStringLiteral("vegan_desc")}},
        {Status::nonVegan, QStringLiteral("Not vegan"), Theme::red(),
            {QStringLiteral("xmark.circle.fill"), QStringLiteral("non_vegan_prod"), QStringLiteral("non_vegan_desc")}},
        {Status::mayContain, QStringLiteral("May contain"), Theme::orange(),
            {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("may_contain_prod"),
                QStringLiteral("may_contain_desc")}},
        {Status::unknown, QStringLiteral("Unknown"), Theme::gray(),
            {QStringLiteral("exclamationmark.circle.fill"), QStringLiteral("no_info_prod"),
                QStringLiteral("no_info_desc")}},
    };
    for (const StatusCase &c : statuses) {
        // Names the failing status by its raw value, since the loop would otherwise report every
        // case alike.
        SCOPED_TRACE(rawValue(c.status).toStdString());
        EXPECT_EQ(statusDisplayName(c.status), c.name);
        EXPECT_EQ(statusColor(c.status), c.color);
        EXPECT_EQ(verdictHeader(c.status), c.header);
    }

    const std::tuple<Confidence, QString, QColor> confidences[] = {
        {Confidence::high, QStringLiteral("High"), Theme::green()},
        {Confidence::medium, QStringLiteral("Medium"), Theme::orange()},
        {Confidence::low, QStringLiteral("Low"), Theme::gray()},
    };
    for (const auto &[confidence, name, color] : confidences) {
        EXPECT_EQ(confidenceDisplayName(confidence), name);
        EXPECT_EQ(confidenceColor(confidence), color);
    }

    const SeverityStyle avoid {QStringLiteral("xmark.octagon.fill"), Theme::red()};
    const SeverityStyle caution {QStringLiteral("exclamationmark.triangle.fill"), Theme::orange()};
    const SeverityStyle info {QStringLiteral("info.circle.fill"), Theme::blue()};
    EXPECT_EQ(severityStyle(AvoidanceMatch::Severity::avoid), avoid);
    EXPECT_EQ(severityStyle(AvoidanceMatch::Severity::caution), caution);
    EXPECT_EQ(severityStyle(IngredientInsight::Severity::avoid), avoid);
    EXPECT_EQ(severityStyle(IngredientInsight::Severity::caution), caution);
    EXPECT_EQ(severityStyle(IngredientInsight::Severity::info), info);
    // Only the avoid label is checked through its English text; the caution and info labels are
    // checked by key alone.
    EXPECT_EQ(
        qtTrId(severityLabelKey(IngredientInsight::Severity::avoid).toUtf8().constData()), QStringLiteral("Avoid"));
    EXPECT_EQ(severityLabelKey(IngredientInsight::Severity::caution), QStringLiteral("ingredient_insight_caution"));
    EXPECT_EQ(severityLabelKey(IngredientInsight::Severity::info), QStringLiteral("ingredient_insight_info"));
}

TEST(VerdictPresentation, CardRowsMergeWarningsDropTheDatabaseFindingAndIgnoreCase)
{
    // Only a finding equal to this text is dropped, so a variant such as "Product database " with
    // a trailing space stays a row.
    const QString database = QStringLiteral("Product database");
    struct Case
    {
        const char *name;
        QMap<QString, QString> reasons;
        QMap<QString, QString> warnings;
        QList<FindingRow> expected;
    };
    // Card rows sort without regard to case. For example, Whey, butter and Anchovy come out as
    // Anchovy, butter, Whey, where code-point order would give Anchovy, Whey, butter. A finding
    // present in both maps takes the reason's explanation: E471 keeps "from animals" and is placed
    // after E322.
    const Case cases[] = {
        {"case does not order", findings({{"milk", "animal"}, {"E120", "insects"}, {"Gelatin", "animal"}}), {},
            rows({{"E120", "insects"}, {"Gelatin", "animal"}, {"milk", "animal"}})},
        {"lower case is not put last", findings({{"Whey", ""}, {"butter", ""}, {"Anchovy", ""}}), {},
            rows({{"Anchovy", ""}, {"butter", ""}, {"Whey", ""}})},
        {"a reason's explanation wins over the warning's", findings({{"E471", "from animals"}}),
            findings({{"E471", "may be"}, {"E322", "may be"}}), rows({{"E322", "may be"}, {"E471", "from animals"}})},
        {"an empty explanation stays empty", findings({{"No non-vegan ingredients found", ""}}), {},
            rows({{"No non-vegan ingredients found", ""}})},
        {"the database's own finding is left out, only when it is exact",
            findings({{"Product database", "not vegan"}, {"Product database ", "kept"}}), {},
            rows({{"Product database ", "kept"}})},
        {"the database's finding alone gives no row", findings({{"Product database", "not vegan"}}), {}, {}},
        {"warnings alone", {}, findings({{"e471", "may be"}, {"E322", "may be"}}),
            rows({{"E322", "may be"}, {"e471", "may be"}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new verdict for each case, so reasons or warnings from the previous case cannot carry
        // over.
        VeganVerdict verdict;
        verdict.reasons = c.reasons;
        verdict.warnings = c.warnings;
        EXPECT_EQ(verdictCardRows(verdict, database), c.expected);
    }
}

TEST(VerdictPresentation, EvidenceGroupsOrderFindingsByCodePoint)
{
    // Upper case before lower case, no locale rules.
    EXPECT_EQ(evidenceRows(findings({{"Zinc", ""}, {"apple", "fruit"}, {"Milk", "dairy"}})),
        rows({{"Milk", "dairy"}, {"Zinc", ""}, {"apple", "fruit"}}));
    // A character beyond the basic plane comes after U+FF61, although its first UTF-16 unit is smaller.
    EXPECT_EQ(evidenceRows(findings({{"\U0001F41D honey", ""}, {"\uFF61", ""}})),
        rows({{"\uFF61", ""}, {"\U0001F41D honey", ""}}));

    // Unlike the card rows, shownReasons returns a map. It drops the database finding the same way
    // and leaves the other explanations as they were.
    VeganVerdict verdict;
    verdict.reasons = findings({{"Product database", "not vegan"}, {"milk", "animal"}});
    EXPECT_EQ(shownReasons(verdict, QStringLiteral("Product database")), findings({{"milk", "animal"}}));
}

TEST(VerdictPresentation, SourcesAreListedByRawValue)
{
    // Sources come out in alphabetical order of their raw values, whatever order they are given
    // in, so localHeuristic comes before openFoodFacts and veganLabel.
    EXPECT_EQ(orderedSources({Source::veganLabel, Source::openFoodFacts, Source::localHeuristic}),
        (QList<Source> {Source::localHeuristic, Source::openFoodFacts, Source::veganLabel}));
    EXPECT_EQ(orderedSources({Source::userCorrection, Source::ocrScan, Source::missingData, Source::veganLabel,
                  Source::openFoodFacts, Source::localHeuristic}),
        (QList<Source> {Source::localHeuristic, Source::missingData, Source::ocrScan, Source::openFoodFacts,
            Source::userCorrection, Source::veganLabel}));
    // No sources gives an empty list rather than a failure.
    EXPECT_TRUE(orderedSources({}).isEmpty());
}

TEST(VerdictPresentation, ChipAndEvidenceTextsFillTheirFormats)
{
    const Localisation english(QStringLiteral("en"));
    // Counts of zero or below both give "No alerts". A count of one uses the same "Alerts: n" form
    // as twelve.
    const std::pair<int, QString> alerts[] = {
        {-1, QStringLiteral("No alerts")},
        {0, QStringLiteral("No alerts")},
        {1, QStringLiteral("Alerts: 1")},
        {12, QStringLiteral("Alerts: 12")},
    };
    for (const auto &[count, text] : alerts)
        EXPECT_EQ(alertCountText(count), text) << count;
    EXPECT_EQ(scoreText(94), QStringLiteral("Score 94"));
    // A score of zero is still written as a number, not left out.
    EXPECT_EQ(scoreText(0), QStringLiteral("Score 0"));
    // Evidence goes in verbatim, placeholders and all.
    EXPECT_EQ(evidenceLine("avoidance_evidence_label", QStringLiteral("E322, %@")), QStringLiteral("Found: E322, %@"));
    EXPECT_EQ(
        evidenceLine("ingredient_insight_evidence_label", QStringLiteral("milk")), QStringLiteral("Evidence: milk"));
}

} // namespace
} // namespace ostrel
