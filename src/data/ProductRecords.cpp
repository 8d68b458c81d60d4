/*
 * Turns one decoded product answer into new store records: a product carrying the fetched
 * attributes and a nutrient record linked to it. Both are only created in the context, and saving
 * is left to the caller.
 */
#include "data/ProductRecords.h"

#include "data/ApiProduct.h"
#include "data/Nutriments.h"
#include "data/Product.h"
#include "data/StoreContext.h"

namespace ostrel {

Product *createProductRecords(StoreContext &context, const ApiProduct &fetched)
{
    Product *product = context.createProduct();
    product->setCode(fetched.code);
    product->setProduct_name(fetched.product_name);
    product->setBrands(fetched.brands);
    product->setAllergens(fetched.allergens);
    product->setCategories(fetched.categories);
    product->setCountries(fetched.countries);
    product->setImage_url(fetched.image_url);
    product->setAdditives_tags(fetched.additives_tags);
    product->setIngredients(fetched.ingredients_text);
    product->setIngredients_analysis_tags(fetched.ingredients_analysis_tags);
    product->setManufacturing_places(fetched.manufacturing_places);
    product->setPurchase_places(fetched.purchase_places);
    product->setStores(fetched.stores);
    product->setLabels(fetched.labels);

    // The nutrient record is made even when the answer had no nutriments object. In that case
    // value_or yields an empty ApiNutriments, and no value is set.
    Nutriments *nutriments = context.createNutriments();
    // Only the values the answer gave are set: the others stay 0 and not given, so that nothing is claimed
    // about them.
    const ApiNutriments values = fetched.nutriments.value_or(ApiNutriments {});
    // Each call writes a value only when the optional holds a number, so an answer that gives 0
    // stays distinct from one that gives nothing.
    const auto set = [nutriments](Nutriments::Value which, const std::optional<double> &number) {
        if (number)
            nutriments->setValue(which, *number);
    };
    set(Nutriments::Value::energy_kcal, values.energy_kcal);
    set(Nutriments::Value::proteins, values.proteins);
    set(Nutriments::Value::sugars, values.sugars);
    set(Nutriments::Value::salt, values.salt);
    set(Nutriments::Value::fiber, values.fiber);
    set(Nutriments::Value::carbohydrates, values.carbohydrates);
    set(Nutriments::Value::fat, values.fat);
    set(Nutriments::Value::saturated_fat, values.saturated_fat);
    set(Nutriments::Value::alcohol, values.alcohol);
    product->setNutriments(nutriments);
    return product;
}

} // namespace ostrel
