/*
 * Converts an optional string list to the stored column value and back: a compact JSON array text,
 * or a null string variant for an absent list.
 */
#include "data/StringArrayToDataTransformer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace ostrel {

QVariant StringArrayToDataTransformer::transformedValue(const std::optional<QStringList> &list)
{
    // A null variant typed as QString binds as SQL NULL and still carries the column's text type.
    if (!list)
        return QVariant(QMetaType::fromType<QString>());
    const QJsonDocument document(QJsonArray::fromStringList(*list));
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

std::optional<QStringList> StringArrayToDataTransformer::reverseTransformedValue(const QVariant &stored)
{
    if (stored.isNull())
        return std::nullopt;
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(stored.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QJsonArray array = document.array();
    QStringList list;
    list.reserve(array.size());
    for (const QJsonValue &element : array) {
        // A single non-string element, as in ["a", 1], makes the whole value read as absent rather
        // than as a partial list.
        if (!element.isString())
            return std::nullopt;
        list.append(element.toString());
    }
    return list;
}

} // namespace ostrel
