<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name></name>
    <message id="additive_non_vegan_warning">
        <source>This additive is made from animals.</source>
        <translation>Cet additif est d’origine animale.</translation>
    </message>
    <message id="additive_source_uncertain_warning">
        <source>This additive can come from animals or from plants; the label does not say which.</source>
        <translation>Cet additif peut être d’origine animale ou végétale.</translation>
    </message>
    <message id="non_vegan_ingredient">
        <source>This product contains non-vegan ingredients.</source>
        <translation>Ce produit contient des ingrédients non végans.</translation>
    </message>
    <message id="source_product_data">
        <source>Product database</source>
        <translation>Base de produits</translation>
    </message>
    <message id="non_vegan_prod">
        <source>Not vegan</source>
        <translation>La base de produits indique que ce produit n’est pas végan.</translation>
    </message>
    <message id="source_ocr_scan">
        <source>Ingredient scan</source>
        <translation>Lecture des ingrédients</translation>
    </message>
    <message id="alcohol_ingredient">
        <source>Contains alcohol</source>
        <translation>Contient de l’alcool</translation>
    </message>
    <message id="no_alcohol">
        <source>No alcohol</source>
        <translation>Sans alcool</translation>
    </message>
</context>
</TS>
