#include "data/IngredientScan.h"

#include "engine/AdditiveChecker.h"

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
    // The engine's one reading of codes: a code the flagging published as written ("e-120") is the tag
    // the verdict of the kept scan reads.
    QStringList tags;
    QSet<QString> seen;
    for (const QString &number : AdditiveChecker::additiveNumbersIn(text)) {
        const QString tag = QStringLiteral("en:") + number;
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
