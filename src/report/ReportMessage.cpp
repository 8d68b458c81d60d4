#include "report/ReportMessage.h"

#include "platform/BuildInfo.h"

#include "engine/AdditiveChecker.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace ostrel {

namespace {

const QString &unknownIfEmpty(const QString &text)
{
    static const QString unknown = QStringLiteral("Unknown");
    return text.isEmpty() ? unknown : text;
}

// The code points of `text` after canonical decomposition, so that a precomposed letter and its decomposed
// spelling sort alike, and characters outside the basic plane sort by code point rather than by the surrogate
// values QString compares.
QList<uint> decomposedCodePoints(const QString &text)
{
    return text.normalized(QString::NormalizationForm_D).toUcs4();
}

// Where the user-perceived character that holds code unit `position` starts (the position itself when a
// character starts there).
qsizetype graphemeStartAtOrBefore(const QString &text, qsizetype position)
{
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    boundaries.setPosition(position);
    if (boundaries.isAtBoundary())
        return position;
    const qsizetype previous = boundaries.toPreviousBoundary();
    return previous < 0 ? 0 : previous;
}

} // namespace

ReportMessage::Environment ReportMessage::Environment::current()
{
    Environment environment;
    environment.appVersion = QCoreApplication::applicationVersion();
    environment.buildVersion = buildIdentifier();
    environment.systemVersion = QSysInfo::prettyProductName();
    environment.time = QDateTime::currentDateTime();
    environment.locale = QLocale();
    return environment;
}

std::optional<QString> ReportMessage::compose(
    const ProductFacts &product, const Draft &draft, const Environment &environment)
{
    Draft trimmed = draft;
    trimmed.details = trimmedDetails(draft.details);
    if (trimmed.details.isEmpty())
        return std::nullopt;
    // A new checker: its explanations are in the language installed now, as the detail screen shows them.
    const VeganVerdict verdict = AdditiveChecker().evaluate(product);
    return cutEscaped(escapeHtml(plainText(product, trimmed, verdict, environment)));
}

QString ReportMessage::plainText(
    const ProductFacts &product, const Draft &draft, const VeganVerdict &verdict, const Environment &environment)
{
    QStringList sources = sourceRawValues(verdict.sources);
    std::sort(sources.begin(), sources.end(), &ReportMessage::ascending);

    QString message;
    message += QStringLiteral("\U0001F6A8 Product Correction Report\n\n\U0001F4E6 Product: ")
        + product.product_name.value_or(qtTrId("unknown_product"));
    message
        += QStringLiteral("\n\U0001F3F7\uFE0F Barcode: ") + product.code.value_or(QStringLiteral("Unknown Barcode"));
    message += QStringLiteral("\n\U0001F3E2 Brand: ") + product.brands.value_or(qtTrId("unknown_brand"));
    message
        += QStringLiteral("\n\U0001F4C1 Categories: ") + product.categories.value_or(QStringLiteral("No categories"));
    message += QStringLiteral("\n\n\U0001F50E Issue Type: ") + qtTrId(ReportTypes::labelKey(draft.issue))
        + QStringLiteral(" (") + ReportTypes::rawValue(draft.issue) + QStringLiteral(")");
    if (draft.issue == ProductReportIssue::WrongVeganStatus) {
        message += QStringLiteral("\n\u2705 User Expected Status: ")
            + qtTrId(ReportTypes::labelKey(draft.expectedStatus)) + QStringLiteral(" (")
            + ReportTypes::rawValue(draft.expectedStatus) + QStringLiteral(")");
    }
    message += QStringLiteral("\n\U0001F9ED Current App Verdict: ") + rawValue(verdict.status) + QStringLiteral(" (")
        + rawValue(verdict.confidence) + QStringLiteral(" confidence)\n\U0001F9E9 Verdict Sources: ")
        + listText(sources, none);
    message += QStringLiteral("\n\U0001F4CC Verdict Findings: ") + findingsText(findings(verdict));
    message += QStringLiteral("\n\n\U0001F9EA Ingredient Analysis Tags: ")
        + listText(product.ingredients_analysis_tags, none);
    message += QStringLiteral("\n\U0001F3F7\uFE0F Labels: ") + listText(product.labels, none);
    message += QStringLiteral("\n\u2795 Additives: ") + listText(product.additives_tags, none);
    message
        += QStringLiteral("\n\U0001F9FE Ingredients: ") + ingredientsText(product.ingredients, none, ingredientsLimit);
    message += QStringLiteral("\n\n\U0001F4DD User Details: ") + draft.details;
    // The system line names the desktop system the application runs on, as the lookup's User-Agent does.
    message += QStringLiteral("\n\U0001F4F1 App Version: ") + unknownIfEmpty(environment.appVersion)
        + QStringLiteral(" (") + unknownIfEmpty(environment.buildVersion)
        + QStringLiteral(")\n\U0001F4F2 System Version: ") + unknownIfEmpty(environment.systemVersion);
    message += QStringLiteral("\n\u23F0 Time: ") + environment.locale.toString(environment.time, QLocale::ShortFormat);
    return message;
}

QString ReportMessage::trimmedDetails(const QString &text)
{
    // QString::trimmed() removes the Unicode white space and the line separators (CR, LF, NEL, U+2028, U+2029).
    return text.trimmed();
}

QString ReportMessage::listText(const std::optional<QStringList> &list, const QString &fallback)
{
    if (!list)
        return fallback;
    QStringList kept;
    for (const QString &entry : *list) {
        QString trimmed = entry.trimmed();
        if (!trimmed.isEmpty())
            kept.append(std::move(trimmed));
    }
    return kept.isEmpty() ? fallback : kept.join(QStringLiteral(", "));
}

QString ReportMessage::findingsText(const QMap<QString, QString> &findings)
{
    if (findings.isEmpty())
        return none;
    QStringList keys = findings.keys();
    std::sort(keys.begin(), keys.end(), &ReportMessage::ascending);
    QStringList entries;
    entries.reserve(keys.size());
    for (const QString &key : std::as_const(keys)) {
        const QString &explanation = findings.value(key);
        entries.append(explanation.isEmpty() ? key : key + QStringLiteral(": ") + explanation);
    }
    return entries.join(QStringLiteral("; "));
}

QString ReportMessage::ingredientsText(const std::optional<QString> &text, const QString &fallback, int limit)
{
    if (!text)
        return fallback;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return fallback;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, trimmed);
    qsizetype end = 0;
    for (int count = 0; count < limit; ++count) {
        end = boundaries.toNextBoundary();
        if (end < 0 || end >= trimmed.size())
            return trimmed;
    }
    return trimmed.left(end) + QStringLiteral("...");
}

QStringList ReportMessage::sourceRawValues(const QSet<VeganVerdict::Source> &sources)
{
    QStringList raw;
    raw.reserve(sources.size());
    for (const VeganVerdict::Source source : sources)
        raw.append(rawValue(source));
    return raw;
}

QMap<QString, QString> ReportMessage::findings(const VeganVerdict &verdict)
{
    QMap<QString, QString> merged = verdict.warnings;
    for (auto it = verdict.reasons.cbegin(); it != verdict.reasons.cend(); ++it)
        merged.insert(it.key(), it.value());
    return merged;
}

bool ReportMessage::ascending(const QString &a, const QString &b)
{
    const QList<uint> left = decomposedCodePoints(a);
    const QList<uint> right = decomposedCodePoints(b);
    if (left != right)
        return std::lexicographical_compare(left.cbegin(), left.cend(), right.cbegin(), right.cend());
    return std::lexicographical_compare(
        a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](QChar x, QChar y) { return x.unicode() < y.unicode(); });
}

QString ReportMessage::escapeHtml(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            escaped += QLatin1String("&amp;");
            break;
        case u'<':
            escaped += QLatin1String("&lt;");
            break;
        case u'>':
            escaped += QLatin1String("&gt;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString ReportMessage::cutEscaped(const QString &escaped, int maxLength)
{
    if (escaped.size() <= maxLength)
        return escaped;
    static const QString ellipsis = QStringLiteral("...");
    qsizetype end = std::max<qsizetype>(0, maxLength - ellipsis.size());
    end = graphemeStartAtOrBefore(escaped, end);
    // Every "&" of an escaped text starts an entity: an "&" without its ";" before the cut would be cut open.
    if (end > 0) {
        const qsizetype ampersand = escaped.lastIndexOf(u'&', end - 1);
        const qsizetype semicolon = ampersand >= 0 ? escaped.indexOf(u';', ampersand) : -1;
        if (ampersand >= 0 && (semicolon < 0 || semicolon >= end))
            end = ampersand;
    }
    // The grapheme rules keep a well-formed pair together; this keeps any pair together.
    if (end > 0 && escaped.at(end - 1).isHighSurrogate() && escaped.at(end).isLowSurrogate())
        --end;
    return escaped.left(end) + ellipsis;
}

} // namespace ostrel
