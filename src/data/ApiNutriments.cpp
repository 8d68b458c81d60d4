#include "data/ApiNutriments.h"

#include "data/FlexibleDecoding.h"

namespace ostrel {

ApiNutriments ApiNutriments::fromJson(const QJsonObject &object)
{
    // Per 100 g first, then prepared per 100 g, then prepared. Energy and
    // alcohol are also read from their bare keys, tried first; the bare keys
    // of the other nutrients are never read.
    ApiNutriments n;
    n.energy_kcal = FlexibleDecoding::decodeFlexibleNutrient(
        object, {"energy-kcal", "energy-kcal_100g", "energy-kcal_prepared_100g", "energy-kcal_prepared"});
    n.proteins = FlexibleDecoding::decodeFlexibleNutrient(
        object, {"proteins_100g", "proteins_prepared_100g", "proteins_prepared"});
    n.sugars
        = FlexibleDecoding::decodeFlexibleNutrient(object, {"sugars_100g", "sugars_prepared_100g", "sugars_prepared"});
    n.salt = FlexibleDecoding::decodeFlexibleNutrient(object, {"salt_100g", "salt_prepared_100g", "salt_prepared"});
    n.fiber = FlexibleDecoding::decodeFlexibleNutrient(object, {"fiber_100g", "fiber_prepared_100g", "fiber_prepared"});
    n.carbohydrates = FlexibleDecoding::decodeFlexibleNutrient(
        object, {"carbohydrates_100g", "carbohydrates_prepared_100g", "carbohydrates_prepared"});
    n.fat = FlexibleDecoding::decodeFlexibleNutrient(object, {"fat_100g", "fat_prepared_100g", "fat_prepared"});
    n.saturated_fat = FlexibleDecoding::decodeFlexibleNutrient(
        object, {"saturated-fat_100g", "saturated-fat_prepared_100g", "saturated-fat_prepared"});
    n.alcohol = FlexibleDecoding::decodeFlexibleNutrient(
        object, {"alcohol", "alcohol_100g", "alcohol_prepared_100g", "alcohol_prepared"});
    return n;
}

} // namespace ostrel
