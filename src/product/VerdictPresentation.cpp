/*
 * Maps verdict statuses, confidences and severities to localisation keys, Theme colours and symbol
 * names, and selects and orders the findings the verdict and evidence cards list. Each switch
 * breaks out of its last case and returns the default after it, so a value outside the listed
 * enumerators still gets the default key, colour or style. The display-name and text helpers look
 * up with qtTrId when called, so their results follow the language current at that moment; the key
 * functions leave the lookup to QML.
 */
#include "product/VerdictPresentation.h"

#include "platform/Localisation.h"
#include "platform/Theme.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace ostrel {

QString statusDisplayKey(VeganVerdict::Status status)
{
    switch (status) {
    case VeganVerdict::Status::vegan:
        return QStringLiteral("status_vegan");
    case VeganVerdict::Status::nonVegan:
        return QStringLiteral("status_non_vegan");
    case VeganVerdict::Status::mayContain:
        return QStringLiteral("status_may_contain");
    case VeganVerdict::Status::unknown:
        break;
    }
    return QStringLiteral("status_unknown");
}

QString statusDisplayName(VeganVerdict::Status status)
{
    // qtTrId takes a const char *, so the key is converted to UTF-8; the text returned is in the
    // language current at this call.
    return qtTrId(statusDisplayKey(status).toUtf8().constData());
}

QColor statusColor(VeganVerdict::Status status)
{
    switch (status) {
    case VeganVerdict::Status::vegan:
        return Theme::green();
    case VeganVerdict::Status::nonVegan:
        return Theme::red();
    case VeganVerdict::Status::mayContain:
        return Theme::orange();
    case VeganVerdict::Status::unknown:
        break;
    }
    return Theme::gray();
}

QString confidenceDisplayKey(VeganVerdict::Confidence confidence)
{
    switch (confidence) {
    case VeganVerdict::Confidence::high:
        return QStringLiteral("confidence_high");
    case VeganVerdict::Confidence::medium:
        return QStringLiteral("confidence_medium");
    case VeganVerdict::Confidence::low:
        break;
    }
    return QStringLiteral("confidence_low");
}

QString confidenceDisplayName(VeganVerdict::Confidence confidence)
{
    return qtTrId(confidenceDisplayKey(confidence).toUtf8().constData());
}

QColor confidenceColor(VeganVerdict::Confidence confidence)
{
    switch (confidence) {
    case VeganVerdict::Confidence::high:
        return Theme::green();
    case VeganVerdict::Confidence::medium:
        return Theme::orange();
    case VeganVerdict::Confidence::low:
        break;
    }
    return Theme::gray();
}

VerdictHeader verdictHeader(VeganVerdict::Status status)
{
    switch (status) {
    case VeganVerdict::Status::vegan:
        return {QStringLiteral("checkmark.circle.fill"), QStringLiteral("vegan_prod"), QStringLiteral("vegan_desc")};
    case VeganVerdict::Status::nonVegan:
        return {
            QStringLiteral("xmark.circle.fill"), QStringLiteral("non_vegan_prod"), QStringLiteral("non_vegan_desc")};
    case VeganVerdict::Status::mayContain:
        return {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("may_contain_prod"),
            QStringLiteral("may_contain_desc")};
    case VeganVerdict::Status::unknown:
        break;
    }
    return {
        QStringLiteral("exclamationmark.circle.fill"), QStringLiteral("no_info_prod"), QStringLiteral("no_info_desc")};
}

QString verdictDescriptionKey(const VeganVerdict &verdict)
{
    const QString key = verdictHeader(verdict.status).descriptionKey;
    // Only a may-contain verdict with warnings gets a refined description; every other verdict
    // uses its status's.
    if (verdict.status != VeganVerdict::Status::mayContain || verdict.warnings.isEmpty())
        return key;
    // The warnings are classified by comparing their explanations with these translated texts, so
    // the verdict must have been computed in the language current now or nothing will match.
    const QString crossContact = qtTrId("cross_contact_warning");
    const QString alcohol = qtTrId("alcohol_fining_warning");
    bool traces = false;
    bool drinks = false;
    bool uncertain = false;
    // Iterating the map yields its values, the explanations; an explanation matching neither text
    // counts as an ingredient of uncertain source.
    for (const QString &explanation : verdict.warnings) {
        traces = traces || explanation == crossContact;
        drinks = drinks || explanation == alcohol;
        uncertain = uncertain || (explanation != crossContact && explanation != alcohol);
    }
    // Example: one cross-contact and one alcohol warning make traces and drinks true, a sum of 2,
    // so the several-kinds text; a single uncertain warning leaves only uncertain set and falls
    // through to may_contain_desc.
    if (int(traces) + int(drinks) + int(uncertain) > 1)
        return QStringLiteral("may_contain_several_desc");
    if (traces)
        return QStringLiteral("may_contain_traces_desc");
    if (drinks)
        return QStringLiteral("may_contain_alcohol_desc");
    return key;
}

SeverityStyle severityStyle(AvoidanceMatch::Severity severity)
{
    // Maps the two avoidance severities onto the insight styles so both look alike; anything other
    // than avoid gets caution's style, never info's.
    if (severity == AvoidanceMatch::Severity::avoid)
        return severityStyle(IngredientInsight::Severity::avoid);
    return severityStyle(IngredientInsight::Severity::caution);
}

SeverityStyle severityStyle(IngredientInsight::Severity severity)
{
    switch (severity) {
    case IngredientInsight::Severity::avoid:
        return {QStringLiteral("xmark.octagon.fill"), Theme::red()};
    case IngredientInsight::Severity::caution:
        return {QStringLiteral("exclamationmark.triangle.fill"), Theme::orange()};
    case IngredientInsight::Severity::info:
        break;
    }
    return {QStringLiteral("info.circle.fill"), Theme::blue()};
}

QString severityLabelKey(IngredientInsight::Severity severity)
{
    switch (severity) {
    case IngredientInsight::Severity::avoid:
        return QStringLiteral("ingredient_insight_avoid");
    case IngredientInsight::Severity::caution:
        return QStringLiteral("ingredient_insight_caution");
    case IngredientInsight::Severity::info:
        break;
    }
    return QStringLiteral("ingredient_insight_info");
}

double sectionBackgroundOpacity(bool whiteTheme)
{
    return whiteTheme ? 0.96 : 0.92;
}

QList<FindingRow> verdictCardRows(const VeganVerdict &verdict, const QString &productDataFinding)
{
    // Starts from the reasons so that for a finding in both maps the reason's explanation is kept;
    // warnings only add findings not already present.
    QMap<QString, QString> merged = verdict.reasons;
    for (auto it = verdict.warnings.cbegin(); it != verdict.warnings.cend(); ++it) {
        if (!merged.contains(it.key()))
            merged.insert(it.key(), it.value());
    }
    // Removed after merging, so the product-data finding disappears whether it came from the
    // reasons or the warnings.
    merged.remove(productDataFinding);

    QList<FindingRow> rows;
    rows.reserve(merged.size());
    for (auto it = merged.cbegin(); it != merged.cend(); ++it)
        rows.append({it.key(), it.value()});
    // Collates in the current locale, ignoring case, so unlike evidenceRows this order changes
    // with the locale.
    QCollator collator {QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable: findings that differ only in case ("Milk", "milk") keep the map's order.
    std::stable_sort(rows.begin(), rows.end(),
        [&collator](const FindingRow &a, const FindingRow &b) { return collator.compare(a.finding, b.finding) < 0; });
    return rows;
}

QMap<QString, QString> shownReasons(const VeganVerdict &verdict, const QString &productDataFinding)
{
    QMap<QString, QString> reasons = verdict.reasons;
    reasons.remove(productDataFinding);
    return reasons;
}

QList<FindingRow> evidenceRows(const QMap<QString, QString> &findings)
{
    QList<FindingRow> rows;
    rows.reserve(findings.size());
    for (auto it = findings.cbegin(); it != findings.cend(); ++it)
        rows.append({it.key(), it.value()});
    // The map orders by UTF-16 code units, which puts a character beyond the basic plane before U+E000 to
    // U+FFFF; comparing whole code points keeps the plain character order.
    std::sort(rows.begin(), rows.end(),
        [](const FindingRow &a, const FindingRow &b) { return a.finding.toUcs4() < b.finding.toUcs4(); });
    return rows;
}

QList<VeganVerdict::Source> orderedSources(const QSet<VeganVerdict::Source> &sources)
{
    // A QSet's iteration order is not defined; sorting by raw value makes the order the same on
    // every call.
    QList<VeganVerdict::Source> ordered(sources.cbegin(), sources.cend());
    std::sort(ordered.begin(), ordered.end(),
        [](VeganVerdict::Source a, VeganVerdict::Source b) { return rawValue(a) < rawValue(b); });
    return ordered;
}

QString alertCountText(int count)
{
    // Zero and negative counts both give the no-alerts text.
    if (count < 1)
        return qtTrId("recommendation_no_alerts");
    // The count goes in as text: the format's placeholder takes a text, not a number.
    return Localisation::format("recommendation_alerts_count_format", {QString::number(count)});
}

QString scoreText(int score)
{
    return Localisation::format("recommendation_score_format", {QString::number(score)});
}

QString evidenceLine(const char *labelKey, const QString &evidence)
{
    // Only the label is looked up here; the evidence goes into the format as given.
    return Localisation::format("evidence_line_format", {qtTrId(labelKey), evidence});
}

} // namespace ostrel
