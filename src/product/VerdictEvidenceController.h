#pragma once

#include "engine/AvoidanceMatch.h"
#include "engine/VeganVerdict.h"
#include "product/VerdictSectionController.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>

namespace ostrel {

/// The evidence card of the detail screen: why the verdict is what it is. Its status and confidence, the
/// sources it rests on, the findings behind it (reasons, warnings) and the user's personal avoidance
/// matches for the product, all computed from the product and the stored avoidance flags.
///
/// Fixed texts are localisation keys for QML to look up; findings, explanations and evidence are the
/// engine's texts, shown verbatim.
///
/// (The base class is named with its namespace because Qt 6.4's type registrar does not resolve an
/// unqualified one, and QML tooling would then not know the inherited properties.)
class VerdictEvidenceController : public ostrel::VerdictSectionController
{
    Q_OBJECT
    QML_ELEMENT

    /// Localisation key of the status's display name ("status_vegan", ...).
    Q_PROPERTY(QString statusKey READ statusKey NOTIFY evidenceChanged)
    /// The status's colour: the header symbol and the status chip.
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY evidenceChanged)
    /// Localisation key of the confidence's display name ("confidence_high", ...).
    Q_PROPERTY(QString confidenceKey READ confidenceKey NOTIFY evidenceChanged)
    /// The confidence's colour.
    Q_PROPERTY(QColor confidenceColor READ confidenceColor NOTIFY evidenceChanged)
    /// The source chips, in display order: each { source: raw value, nameKey: localisation key of its name }.
    Q_PROPERTY(QVariantList sources READ sources NOTIFY evidenceChanged)
    /// Whether the findings block shows: reasons other than the product database's own, or warnings.
    Q_PROPERTY(bool hasFindings READ hasFindings NOTIFY evidenceChanged)
    /// The finding groups, reasons (in the status's colour: red, green for a vegan verdict, gray for an unknown one) before warnings (orange), each only when it has rows:
    /// { kind: "reasons" or "warnings", titleKey, color, rows: [{ finding, explanation }] }.
    Q_PROPERTY(QVariantList findingGroups READ findingGroups NOTIFY evidenceChanged)
    /// The avoidance matches in the engine's order: { id, titleKey, detailKey, evidenceText (the whole
    /// evidence line, in the current language), symbol, color }.
    Q_PROPERTY(QVariantList avoidanceRows READ avoidanceRows NOTIFY evidenceChanged)
    /// Colour of the avoidance section's symbol: orange with matches, green without.
    Q_PROPERTY(QColor avoidanceColor READ avoidanceColor NOTIFY evidenceChanged)

public:
    explicit VerdictEvidenceController(QObject *parent = nullptr);

    [[nodiscard]] const VeganVerdict &verdict() const { return m_verdict; }
    [[nodiscard]] QString statusKey() const;
    [[nodiscard]] QColor statusColor() const;
    [[nodiscard]] QString confidenceKey() const;
    [[nodiscard]] QColor confidenceColor() const;
    [[nodiscard]] QVariantList sources() const;
    [[nodiscard]] bool hasFindings() const;
    [[nodiscard]] QVariantList findingGroups() const;
    [[nodiscard]] QVariantList avoidanceRows() const;
    [[nodiscard]] QColor avoidanceColor() const;

signals:
    void evidenceChanged();

protected:
    void refresh() override;

private:
    struct Analysis
    {
        VeganVerdict verdict;
        QList<AvoidanceMatch> matches;
        QString productDataFinding;
    };
    /// Every engine call of the card goes through here.
    [[nodiscard]] Analysis analyse(const Product &product) const;

    VeganVerdict m_verdict = VeganVerdict::placeholder();
    QList<AvoidanceMatch> m_matches;
    QString m_productDataFinding;
    QVariantList m_avoidanceRows;
};

} // namespace ostrel
