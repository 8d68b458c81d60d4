<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<!-- A second language for tests that switch language at run time. -->
<context>
    <name></name>
    <message id="celery">
        <source>Céleri</source>
        <translation>Céleri</translation>
    </message>
    <message id="chicken_egg">
        <source>Œufs</source>
        <translation>Œufs</translation>
    </message>
    <message id="dairy_products">
        <source>Produits laitiers</source>
        <translation>Produits laitiers</translation>
    </message>
    <message id="fish_and_shellfish">
        <source>Poissons et crustacés</source>
        <translation>Poissons et crustacés</translation>
    </message>
    <message id="fruit_vegetables">
        <source>Fruits et légumes</source>
        <translation>Fruits et légumes</translation>
    </message>
    <message id="gluten">
        <source>Gluten</source>
        <translation>Gluten</translation>
    </message>
    <message id="lupine">
        <source>Lupin</source>
        <translation>Lupin</translation>
    </message>
    <message id="peanut">
        <source>Arachides</source>
        <translation>Arachides</translation>
    </message>
    <message id="sesame_seed">
        <source>Graines de sésame</source>
        <translation>Graines de sésame</translation>
    </message>
    <message id="soybean">
        <source>Soja</source>
        <translation>Soja</translation>
    </message>
    <message id="spices_herbs">
        <source>Épices et herbes</source>
        <translation>Épices et herbes</translation>
    </message>
    <message id="sulfite">
        <source>Sulfites</source>
        <translation>Sulfites</translation>
    </message>
    <message id="tree_nuts">
        <source>Fruits à coque</source>
        <translation>Fruits à coque</translation>
    </message>
    <message id="mollusks">
        <source>Mollusques</source>
        <translation>Mollusques</translation>
    </message>
    <message id="mustard">
        <source>Moutarde</source>
        <translation>Moutarde</translation>
    </message>
    <message id="crustaceans">
        <source>Crustacés</source>
        <translation>Crustacés</translation>
    </message>
    <message id="found_ingredients">
        <source>Trouvé dans les ingrédients</source>
        <translation>Trouvé dans les ingrédients</translation>
    </message>
    <message id="listed_allergens">
        <source>Indiqué dans les allergènes</source>
        <translation>Indiqué dans les allergènes</translation>
    </message>
    <message id="found_productname">
        <source>Trouvé dans le nom du produit</source>
        <translation>Trouvé dans le nom du produit</translation>
    </message>
    <message id="found_categories">
        <source>Trouvé dans les catégories</source>
        <translation>Trouvé dans les catégories</translation>
    </message>
    <message id="product_not_found">
        <source>Produit introuvable</source>
        <translation>Produit introuvable</translation>
    </message>
    <message id="unknown_error">
        <source>Une erreur est survenue</source>
        <translation>Une erreur est survenue</translation>
    </message>
    <message id="no_non_vegan_found">
        <source>Aucun ingrédient non végétalien trouvé</source>
        <translation>Aucun ingrédient non végétalien trouvé</translation>
    </message>
</context>
</TS>
