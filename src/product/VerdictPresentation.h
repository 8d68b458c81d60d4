#pragma once

#include "engine/AvoidanceMatch.h"
#include "engine/IngredientInsight.h"
#include "engine/VeganVerdict.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

namespace ostrel {

/// How the verdict sections show a verdict: display texts, colours and symbols of its status, confidence
/// and severities, and the rules that pick and order the findings they list.
///
/// The colours are the platform's named colours (Theme). Display names are looked up in the current
/// language when called; the *Key functions give the localisation key, for QML to look up itself so that a
/// language switch shows at once.

/// The localisation key of a status's display name ("status_vegan", ...).
[[nodiscard]] QString statusDisplayKey(VeganVerdict::Status status);
/// The display name of a status in the current language.
[[nodiscard]] QString statusDisplayName(VeganVerdict::Status status);
/// Green, red, orange or gray for vegan, non-vegan, may contain and unknown.
[[nodiscard]] QColor statusColor(VeganVerdict::Status status);

/// The localisation key of a confidence's display name ("confidence_high", ...).
[[nodiscard]] QString confidenceDisplayKey(VeganVerdict::Confidence confidence);
/// The display name of a confidence in the current language.
[[nodiscard]] QString confidenceDisplayName(VeganVerdict::Confidence confidence);
/// Green, orange or gray for high, medium and low.
[[nodiscard]] QColor confidenceColor(VeganVerdict::Confidence confidence);

/// The header of the verdict card for a status: its symbol and the keys of its title and description.
struct VerdictHeader
{
    QString symbol;
    QString titleKey;
    QString descriptionKey;
    friend bool operator==(const VerdictHeader &, const VerdictHeader &) = default;
};
[[nodiscard]] VerdictHeader verdictHeader(VeganVerdict::Status status);
/// The key of the verdict card's description for a verdict: its status's, except that a "may contain"
/// verdict says what its warnings are about: only traces named in a cross-contact statement, only wine,
/// beer or spirits, ingredients of uncertain source (the status's own text), or several of these. The
/// warnings are told apart by the engine's explanations in the current language, so call it when the
/// verdict has just been computed.
[[nodiscard]] QString verdictDescriptionKey(const VeganVerdict &verdict);

/// Symbol and colour of a severity, the same wherever a severity shows: avoid is the red octagon, caution
/// the orange triangle, info the blue circle.
struct SeverityStyle
{
    QString symbol;
    QColor color;
    friend bool operator==(const SeverityStyle &, const SeverityStyle &) = default;
};
[[nodiscard]] SeverityStyle severityStyle(AvoidanceMatch::Severity severity);
[[nodiscard]] SeverityStyle severityStyle(IngredientInsight::Severity severity);
/// The localisation key of an insight's severity chip ("ingredient_insight_avoid", ...).
[[nodiscard]] QString severityLabelKey(IngredientInsight::Severity severity);

/// Opacity of the tint behind a row in a severity's or status's colour.
inline constexpr double rowTintOpacity = 0.08;
/// Opacity of the tint behind a chip's text.
inline constexpr double chipTintOpacity = 0.12;

/// Opacity of the system background behind the evidence, insight and alternative cards: a touch more
/// opaque on the white theme, where the gradient behind shows more.
[[nodiscard]] double sectionBackgroundOpacity(bool whiteTheme);

/// One finding of a verdict and what explains it (empty when the finding says all).
struct FindingRow
{
    QString finding;
    QString explanation;
    friend bool operator==(const FindingRow &, const FindingRow &) = default;
};

/// The findings the verdict card lists: the reasons, then the warnings whose finding is not a reason too
/// (a reason's explanation wins), without the finding `productDataFinding` (the engine's text for "the
/// product database says so", which the card's header already states), ordered by finding without
/// regard to case in the current locale's order.
[[nodiscard]] QList<FindingRow> verdictCardRows(const VeganVerdict &verdict, const QString &productDataFinding);

/// The verdict's reasons without the one whose finding is exactly `productDataFinding`.
[[nodiscard]] QMap<QString, QString> shownReasons(const VeganVerdict &verdict, const QString &productDataFinding);

/// A group of findings as the evidence card lists it: its rows ordered by finding, comparing code point by
/// code point (upper case before lower case, not locale-aware).
[[nodiscard]] QList<FindingRow> evidenceRows(const QMap<QString, QString> &findings);

/// The sources in the order the evidence card shows them: by raw value, as plain text.
[[nodiscard]] QList<VeganVerdict::Source> orderedSources(const QSet<VeganVerdict::Source> &sources);

/// The alerts chip of an alternative: "recommendation_no_alerts" below 1, else the
/// "recommendation_alerts_count_format" format filled with the count's digits, in the current language.
[[nodiscard]] QString alertCountText(int count);
/// The score chip of an alternative: the "recommendation_score_format" format filled with the score's digits.
[[nodiscard]] QString scoreText(int score);
/// The evidence line under a match or an insight: the format "evidence_line_format" filled with the
/// looked-up label and the evidence, so a translation may put them in another order.
[[nodiscard]] QString evidenceLine(const char *labelKey, const QString &evidence);

} // namespace ostrel
