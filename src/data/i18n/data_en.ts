<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="celery">
        <source>Celery</source>
        <translation>Celery</translation>
    </message>
    <message id="chicken_egg">
        <source>Eggs</source>
        <translation>Eggs</translation>
    </message>
    <message id="dairy_products">
        <source>Dairy products</source>
        <translation>Dairy products</translation>
    </message>
    <message id="fish_and_shellfish">
        <source>Fish and shellfish</source>
        <translation>Fish and shellfish</translation>
    </message>
    <message id="fruit_vegetables">
        <source>Fruit and vegetables</source>
        <translation>Fruit and vegetables</translation>
    </message>
    <message id="gluten">
        <source>Gluten</source>
        <translation>Gluten</translation>
    </message>
    <message id="lupine">
        <source>Lupine</source>
        <translation>Lupine</translation>
    </message>
    <message id="peanut">
        <source>Peanuts</source>
        <translation>Peanuts</translation>
    </message>
    <message id="sesame_seed">
        <source>Sesame seeds</source>
        <translation>Sesame seeds</translation>
    </message>
    <message id="soybean">
        <source>Soybeans</source>
        <translation>Soybeans</translation>
    </message>
    <message id="spices_herbs">
        <source>Spices and herbs</source>
        <translation>Spices and herbs</translation>
    </message>
    <message id="sulfite">
        <source>Sulphites</source>
        <translation>Sulphites</translation>
    </message>
    <message id="tree_nuts">
        <source>Tree nuts</source>
        <translation>Tree nuts</translation>
    </message>
    <message id="mollusks">
        <source>Molluscs</source>
        <translation>Molluscs</translation>
    </message>
    <message id="mustard">
        <source>Mustard</source>
        <translation>Mustard</translation>
    </message>
    <message id="crustaceans">
        <source>Crustaceans</source>
        <translation>Crustaceans</translation>
    </message>
    <message id="found_ingredients">
        <source>Found in ingredients</source>
        <translation>Found in ingredients</translation>
    </message>
    <message id="listed_allergens">
        <source>Listed in allergens</source>
        <translation>Listed in allergens</translation>
    </message>
    <message id="found_productname">
        <source>Found in product name</source>
        <translation>Found in product name</translation>
    </message>
    <message id="found_categories">
        <source>Found in categories</source>
        <translation>Found in categories</translation>
    </message>
    <message id="product_not_found">
        <source>Product not found</source>
        <translation>Product not found</translation>
    </message>
    <message id="unknown_error">
        <source>Something went wrong. Please try again.</source>
        <translation>Something went wrong. Please try again.</translation>
    </message>
    <message id="lookup_failed_offline">
        <source>No network connection, and this product is not in your scan history.</source>
        <translation>No network connection, and this product is not in your scan history.</translation>
    </message>
    <message id="lookup_failed_unreachable">
        <source>The product database could not be reached.</source>
        <translation>The product database could not be reached.</translation>
    </message>
    <message id="lookup_failed_error_answer">
        <source>The product database answered with an error.</source>
        <translation>The product database answered with an error.</translation>
    </message>
    <message id="ingredient_scan_result">
        <source>Ingredient scan result</source>
        <translation>Ingredient scan result</translation>
    </message>
    <message id="ingredient_scan">
        <source>Ingredient scan</source>
        <translation>Ingredient scan</translation>
    </message>
    <message id="ocr_no_flagged_ingredients_found">
        <source>No flagged ingredients found</source>
        <translation>No flagged ingredients found</translation>
    </message>
    <message id="no_non_vegan_found">
        <source>No non-vegan ingredients found</source>
        <translation>No non-vegan ingredients found</translation>
    </message>
    <message id="unknown_product">
        <source>Unknown product</source>
        <translation>Unknown product</translation>
    </message>
</context>
</TS>
