#include "data/IngredientScan.h"

#include <QRegularExpression>
#include <QSet>
#include <QUuid>

namespace ostrel {

QString IngredientScan::ingredientText(const QString &scanned)
{
    const QString trimmed = scanned.trimmed();
    if (trimmed.isEmpty() || trimmed == qtTrId("ocr_no_flagged_ingredients_found")
        || trimmed == qtTrId("no_non_vegan_found"))
        return QString();
    return trimmed;
}

QStringList IngredientScan::extractAdditiveTags(const QString &text)
{
    static const QRegularExpression eNumber(QStringLiteral("\\be\\d{3,4}[a-z]?\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QStringList tags;
    QSet<QString> seen;
    auto matches = eNumber.globalMatch(text);
    while (matches.hasNext()) {
        const QString tag = QStringLiteral("en:") + matches.next().captured(0).toLower();
        if (!seen.contains(tag)) {
            seen.insert(tag);
            tags.append(tag);
        }
    }
    return tags;
}

QString IngredientScan::newEntryTag()
{
    return QStringLiteral("IngredientScan-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace ostrel
