/*
 * Turns a product's verdict and avoidance matches into the lists, keys and colours the evidence
 * card binds to. The base class calls refresh when an input changes; refresh runs analyse, builds
 * the avoidance rows, and stores the verdict, matches, product-data finding and rows only when
 * something differs, emitting evidenceChanged once. analyse reads through the view model's shared
 * cache when there is one, else through a fresh AdditiveChecker. Every getter reads only those
 * stored members, so between refreshes they all describe the same analysis.
 */
#include "product/VerdictEvidenceController.h"

#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "data/VerdictCache.h"
#include "engine/AdditiveChecker.h"
#include "platform/Theme.h"
#include "product/VerdictPresentation.h"

namespace ostrel {

namespace {

// Flattens finding rows into maps with "finding" and "explanation" keys for QML, keeping the rows'
// order.
QVariantList rowsToVariant(const QList<FindingRow> &rows)
{
    QVariantList list;
    for (const FindingRow &row : rows)
        list.append(
            QVariantMap {{QStringLiteral("finding"), row.finding}, {QStringLiteral("explanation"), row.explanation}});
    return list;
}

} // namespace

// Passes false: this card's content does not depend on the view model's history, so history
// changes never schedule a refresh here.
VerdictEvidenceController::VerdictEvidenceController(QObject *parent)
    : VerdictSectionController(false, parent)
{ }

QString VerdictEvidenceController::statusKey() const
{
    return statusDisplayKey(m_verdict.status);
}

QColor VerdictEvidenceController::statusColor() const
{
    return ostrel::statusColor(m_verdict.status);
}

QString VerdictEvidenceController::confidenceKey() const
{
    return confidenceDisplayKey(m_verdict.confidence);
}

QColor VerdictEvidenceController::confidenceColor() const
{
    return ostrel::confidenceColor(m_verdict.confidence);
}

QVariantList VerdictEvidenceController::sources() const
{
    QVariantList chips;
    // orderedSources sorts by raw value, so the chips come out in the same order whatever order
    // the set iterates in.
    for (const VeganVerdict::Source source : orderedSources(m_verdict.sources)) {
        chips.append(QVariantMap {{QStringLiteral("source"), rawValue(source)},
            {QStringLiteral("nameKey"), QString::fromLatin1(localizationKey(source))}});
    }
    return chips;
}

bool VerdictEvidenceController::hasFindings() const
{
    // Uses the same filter as findingGroups, so a verdict whose only reason is the product-data
    // finding, and which has no warnings, shows no findings block.
    return !shownReasons(m_verdict, m_productDataFinding).isEmpty() || !m_verdict.warnings.isEmpty();
}

QVariantList VerdictEvidenceController::findingGroups() const
{
    QVariantList groups;
    // The reasons take the status's colour: a vegan verdict's reasons are its positive statements ("No
    // non-vegan ingredients found"), green, not the red of the reasons against a product; an unknown one's
    // say only that data is missing.
    const QMap<QString, QString> reasons = shownReasons(m_verdict, m_productDataFinding);
    if (!reasons.isEmpty()) {
        const QColor color = ostrel::statusColor(m_verdict.status);
        groups.append(QVariantMap {{QStringLiteral("kind"), QStringLiteral("reasons")},
            {QStringLiteral("titleKey"), QStringLiteral("verdict_reasons")}, {QStringLiteral("color"), color},
            {QStringLiteral("rows"), rowsToVariant(evidenceRows(reasons))}});
    }
    // Warnings are always orange, whatever the verdict's status.
    if (!m_verdict.warnings.isEmpty()) {
        groups.append(QVariantMap {{QStringLiteral("kind"), QStringLiteral("warnings")},
            {QStringLiteral("titleKey"), QStringLiteral("verdict_warnings")},
            {QStringLiteral("color"), Theme::orange()},
            {QStringLiteral("rows"), rowsToVariant(evidenceRows(m_verdict.warnings))}});
    }
    return groups;
}

QVariantList VerdictEvidenceController::avoidanceRows() const
{
    return m_avoidanceRows;
}

QColor VerdictEvidenceController::avoidanceColor() const
{
    // Orange for any number of matches, green only for none.
    return m_matches.isEmpty() ? Theme::green() : Theme::orange();
}

VerdictEvidenceController::Analysis VerdictEvidenceController::analyse(const Product &product) const
{
    // The shared cache keeps the product's analysis for every screen that shows it.
    if (VerdictCache *cache = productViewModel() ? productViewModel()->verdictCache() : nullptr)
        return {cache->verdict(product), cache->avoidanceMatches(product, avoidanceProfile()),
            localizedName(VeganVerdict::Source::openFoodFacts)};
    // A checker per computation: its texts are in the language current now.
    const AdditiveChecker checker;
    // The facts are taken once and fed to both the verdict and the avoidance check, so both read
    // the same data.
    const ProductFacts facts = product.facts();
    // The product-data finding is the text localizedName gives for the Open Food Facts source;
    // shownReasons later drops the reason keyed by exactly that text.
    return {checker.evaluate(facts), ostrel::avoidanceMatches(facts, checker, avoidanceProfile()),
        localizedName(VeganVerdict::Source::openFoodFacts)};
}

void VerdictEvidenceController::refresh()
{
    // Without a product the card shows the placeholder verdict, no matches and an empty
    // product-data finding.
    Analysis analysis = product() ? analyse(*product()) : Analysis {VeganVerdict::placeholder(), {}, {}};
    QVariantList rows;
    for (const AvoidanceMatch &match : std::as_const(analysis.matches)) {
        const SeverityStyle style = severityStyle(match.severity);
        // The evidence text is built here with evidenceLine in the current language, which is why
        // the rows are compared below too: a language switch changes the rows even when the
        // matches compare equal.
        rows.append(QVariantMap {{QStringLiteral("id"), match.id}, {QStringLiteral("titleKey"), match.titleKey},
            {QStringLiteral("detailKey"), match.detailKey},
            {QStringLiteral("evidenceText"), evidenceLine("avoidance_evidence_label", match.evidence)},
            {QStringLiteral("symbol"), style.symbol}, {QStringLiteral("color"), style.color}});
    }
    // Returns without notifying when nothing differs, so repeated refreshes after language events
    // or bursts of attribute changes leave QML's bindings alone.
    if (analysis.verdict == m_verdict && analysis.matches == m_matches && rows == m_avoidanceRows
        && analysis.productDataFinding == m_productDataFinding)
        return;
    // The local analysis is not read after this point, so its members are moved rather than
    // copied.
    m_verdict = std::move(analysis.verdict);
    m_matches = std::move(analysis.matches);
    m_productDataFinding = std::move(analysis.productDataFinding);
    m_avoidanceRows = std::move(rows);
    emit evidenceChanged();
}

} // namespace ostrel
