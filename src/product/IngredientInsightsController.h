#pragma once

#include "engine/IngredientInsight.h"
#include "product/VerdictSectionController.h"

#include <QList>
#include <QVariantList>

namespace ostrel {

/// The insights card of the detail screen: short statements about the product's ingredients (a
/// non-vegan ingredient, an additive of animal or uncertain origin, an animal-rennet cheese, a vegan
/// label...), each with its severity, in the engine's order.
///
/// Titles, explanations and severity chips are localisation keys for QML to look up; the evidence line
/// is given whole, in the current language, with the engine's evidence verbatim.
///
/// (The base class is named with its namespace because Qt 6.4's type registrar does not resolve an
/// unqualified one, and QML tooling would then not know the inherited properties.)
class IngredientInsightsController : public ostrel::VerdictSectionController
{
    Q_OBJECT
    QML_ELEMENT

    /// The insights in the engine's order (the card never sorts): { id, titleKey, detailKey, evidenceText
    /// (the whole evidence line), symbol, color (symbol, chip and tint), chipKey (the severity's label) }.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    /// Whether there is any insight; without, the card shows its placeholder row.
    Q_PROPERTY(bool hasInsights READ hasInsights NOTIFY rowsChanged)

public:
    explicit IngredientInsightsController(QObject *parent = nullptr);

    [[nodiscard]] const QList<IngredientInsight> &insights() const { return m_insights; }
    [[nodiscard]] QVariantList rows() const { return m_rows; }
    [[nodiscard]] bool hasInsights() const { return !m_rows.isEmpty(); }

signals:
    void rowsChanged();

protected:
    void refresh() override;

private:
    /// Every engine call of the card goes through here.
    [[nodiscard]] QList<IngredientInsight> analyse(const Product &product) const;

    QList<IngredientInsight> m_insights;
    QVariantList m_rows;
};

} // namespace ostrel
