/*
 * Decodes one product object of a lookup answer into an ApiProduct, reading each field through the
 * tolerant FlexibleDecoding readers, so that a field in an unreadable form becomes absent instead
 * of failing the product. Nutrients go to ApiNutriments::fromJson only when "nutriments" holds an
 * object. Any other non-null value there is the one failure this decoder returns. The label list
 * is built last by the local merge helper, from "labels" and the already read "labels_tags".
 */
#include "data/ApiProduct.h"

#include "data/FlexibleDecoding.h"

#include <QJsonValue>
#include <QSet>

namespace ostrel {

namespace {

// "labels" then "labels_tags", each entry kept at its first occurrence
// (exact, case-sensitive), absent when nothing remains.
std::optional<QStringList> mergedLabels(
    const std::optional<QStringList> &labels, const std::optional<QStringList> &labelsTags)
{
    QStringList merged;
    QSet<QString> seen; // a list can be long in a hostile answer: no quadratic search
    // Pointers to the two optionals avoid copying the lists. "labels" goes first, so when an entry
    // appears in both lists it stays at its position from "labels": labels ["a","b"] and tags
    // ["b","c"] give ["a","b","c"].
    for (const std::optional<QStringList> *source : {&labels, &labelsTags}) {
        if (!source->has_value()) {
            continue;
        }
        for (const QString &label : **source) {
            if (!seen.contains(label)) {
                seen.insert(label);
                merged.append(label);
            }
        }
    }
    // Source lists can be present but empty, because an empty JSON array decodes to an empty list,
    // so an empty merge is turned into absent here rather than kept.
    if (merged.isEmpty()) {
        return std::nullopt;
    }
    return merged;
}

} // namespace

std::variant<ApiProduct, DecodingError> ApiProduct::fromJson(const QJsonObject &object)
{
    ApiProduct p;
    // A missing or unreadable code becomes an empty string rather than an error.
    p.code = FlexibleDecoding::decodeFlexibleString(object, QStringLiteral("code")).value_or(QString());
    p.product_name = FlexibleDecoding::decodeFlexibleString(object, QStringLiteral("product_name"));
    p.brands = FlexibleDecoding::decodeFlexibleString(object, QStringLiteral("brands"));
    p.allergens = FlexibleDecoding::decodeFlexibleString(object, QStringLiteral("allergens"));
    p.categories = FlexibleDecoding::decodeFlexibleString(object, QStringLiteral("categories"));
    p.countries = FlexibleDecoding::decodeFlexibleString(object, QStringLiteral("countries"));
    p.image_url = FlexibleDecoding::decodeFlexibleString(object, QStringLiteral("image_url"));
    p.image_ingredients_url = FlexibleDecoding::decodeFlexibleString(object, QStringLiteral("image_ingredients_url"));

    const QJsonValue nutriments = object.value(QStringLiteral("nutriments"));
    if (nutriments.isObject()) {
        p.nutriments = ApiNutriments::fromJson(nutriments.toObject());
    } else if (!nutriments.isNull() && !nutriments.isUndefined()) {
        return DecodingError {
            DecodingError::Kind::typeMismatch,
            {QStringLiteral("product"), QStringLiteral("nutriments")},
            QStringLiteral("ApiNutriments"),
            QStringLiteral("Expected an object for key \"nutriments\" but found %1 instead.")
                .arg(FlexibleDecoding::describeJsonType(nutriments)),
        };
    }

    p.additives_tags = FlexibleDecoding::decodeFlexibleStringList(object, QStringLiteral("additives_tags"));
    p.brand_owner = FlexibleDecoding::decodeFlexibleString(object, QStringLiteral("brand_owner"));
    p.ingredients_text = FlexibleDecoding::decodeFlexibleString(object, QStringLiteral("ingredients_text"));
    p.manufacturing_places = FlexibleDecoding::decodeFlexibleString(object, QStringLiteral("manufacturing_places"));
    p.purchase_places = FlexibleDecoding::decodeFlexibleString(object, QStringLiteral("purchase_places"));
    p.stores = FlexibleDecoding::decodeFlexibleString(object, QStringLiteral("stores"));
    // The tags are read before "labels" because the merge takes them as its second source; this
    // field itself keeps the tags alone, unmerged.
    p.labels_tags = FlexibleDecoding::decodeFlexibleStringList(object, QStringLiteral("labels_tags"));
    p.labels
        = mergedLabels(FlexibleDecoding::decodeFlexibleStringList(object, QStringLiteral("labels")), p.labels_tags);
    p.ingredients_analysis_tags
        = FlexibleDecoding::decodeFlexibleStringList(object, QStringLiteral("ingredients_analysis_tags"));
    return p;
}

} // namespace ostrel
