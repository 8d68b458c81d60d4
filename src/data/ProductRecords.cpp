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

    Nutriments *nutriments = context.createNutriments();
    const ApiNutriments values = fetched.nutriments.value_or(ApiNutriments {});
    nutriments->setEnergy_kcal(values.energy_kcal.value_or(0.0));
    nutriments->setProteins(values.proteins.value_or(0.0));
    nutriments->setSugars(values.sugars.value_or(0.0));
    nutriments->setSalt(values.salt.value_or(0.0));
    nutriments->setFiber(values.fiber.value_or(0.0));
    nutriments->setCarbohydrates(values.carbohydrates.value_or(0.0));
    nutriments->setFat(values.fat.value_or(0.0));
    nutriments->setSaturated_fat(values.saturated_fat.value_or(0.0));
    nutriments->setAlcohol(values.alcohol.value_or(0.0));
    product->setNutriments(nutriments);
    return product;
}

} // namespace ostrel
