/*
 * Builds the rows of the ingredient-insights card. The base class calls refresh, which analyses
 * the current product and turns each insight into a QML map. Each map carries the severity's
 * symbol and colour, its chip key and the localised evidence line. The analysis comes from the
 * view model's shared verdict cache when there is one, otherwise from a fresh checker. The raw
 * insights are always stored, but rowsChanged is emitted only when the rows differ.
 */
#include "product/IngredientInsightsController.h"

#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "data/VerdictCache.h"
#include "engine/AdditiveChecker.h"
#include "product/VerdictPresentation.h"

namespace ostrel {

IngredientInsightsController::IngredientInsightsController(QObject *parent)
    : VerdictSectionController(false, parent)
{ }

QList<IngredientInsight> IngredientInsightsController::analyse(const Product &product) const
{
    // The shared cache keeps the product's analysis for every screen that shows it.
    if (VerdictCache *cache = productViewModel() ? productViewModel()->verdictCache() : nullptr)
        return cache->ingredientInsights(product);
    // A checker per computation: its texts are in the language current now.
    const AdditiveChecker checker;
    const ProductFacts facts = product.facts();
    // The status passed in and the insights come from the same facts snapshot, so the two cannot
    // disagree.
    return ingredientInsights(facts, checker.evaluate(facts).status, checker);
}

void IngredientInsightsController::refresh()
{
    // Without a product the list is empty, so hasInsights is false and the placeholder row shows.
    QList<IngredientInsight> insights = product() ? analyse(*product()) : QList<IngredientInsight> {};
    QVariantList rows;
    for (const IngredientInsight &insight : std::as_const(insights)) {
        const SeverityStyle style = severityStyle(insight.severity);
        rows.append(QVariantMap {{QStringLiteral("id"), insight.id}, {QStringLiteral("titleKey"), insight.titleKey},
            {QStringLiteral("detailKey"), insight.detailKey},
            {QStringLiteral("evidenceText"), evidenceLine("ingredient_insight_evidence_label", insight.evidence)},
            {QStringLiteral("symbol"), style.symbol}, {QStringLiteral("color"), style.color},
            {QStringLiteral("chipKey"), severityLabelKey(insight.severity)}});
    }
    // Stored before the comparison, so insights() reflects the latest analysis even when no signal
    // follows.
    m_insights = std::move(insights);
    if (rows == m_rows)
        return;
    m_rows = std::move(rows);
    emit rowsChanged();
}

} // namespace ostrel
