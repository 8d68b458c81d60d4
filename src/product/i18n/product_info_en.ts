<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="positive">
        <source>Positive</source>
        <translation>Positive</translation>
    </message>
    <message id="negative">
        <source>Negative</source>
        <translation>Negative</translation>
    </message>
    <message id="no_pos_found">
        <source>Nothing positive found</source>
        <translation>Nothing positive found</translation>
    </message>
    <message id="no_neg_found">
        <source>Nothing negative found</source>
        <translation>Nothing negative found</translation>
    </message>
    <message id="nutrition_not_stated">
        <source>No nutrition facts given</source>
        <translation>No nutrition facts given</translation>
    </message>
    <message id="low_sugar">
        <source>Low in sugar</source>
        <translation>Low in sugar</translation>
    </message>
    <message id="low_fat">
        <source>Low in fat</source>
        <translation>Low in fat</translation>
    </message>
    <message id="low_calories">
        <source>Low in calories</source>
        <translation>Low in calories</translation>
    </message>
    <message id="contains_protein">
        <source>Contains protein</source>
        <translation>Contains protein</translation>
    </message>
    <message id="high_sugar">
        <source>High in sugar</source>
        <translation>High in sugar</translation>
    </message>
    <message id="high_fat">
        <source>High in fat</source>
        <translation>High in fat</translation>
    </message>
    <message id="contains_alcohol">
        <source>Contains alcohol</source>
        <translation>Contains alcohol</translation>
    </message>
    <message id="high_calories">
        <source>High in calories</source>
        <translation>High in calories</translation>
    </message>
    <message id="high_protein">
        <source>High in protein</source>
        <translation>High in protein</translation>
    </message>
    <message id="calories_nutriments">
        <source>Calories (kcal)</source>
        <translation>Calories (kcal)</translation>
    </message>
    <message id="sugar_nutriments">
        <source>Sugar</source>
        <translation>Sugar</translation>
    </message>
    <message id="fat_nutriments">
        <source>Fat</source>
        <translation>Fat</translation>
    </message>
    <message id="protein_nutriments">
        <source>Protein</source>
        <translation>Protein</translation>
    </message>
    <message id="ingredients">
        <source>Ingredients</source>
        <translation>Ingredients</translation>
    </message>
    <message id="bio-ingredients">
        <source>Flagged ingredients</source>
        <translation>Flagged ingredients</translation>
    </message>
    <message id="supply_chain">
        <source>Supply chain</source>
        <translation>Supply chain</translation>
    </message>
    <message id="manufacturing_places">
        <source>Manufacturing places</source>
        <translation>Manufacturing places</translation>
    </message>
    <message id="purchase_places">
        <source>Purchase places</source>
        <translation>Purchase places</translation>
    </message>
    <message id="stores">
        <source>Stores</source>
        <translation>Stores</translation>
    </message>
    <message id="manufacturing">
        <source>Made</source>
        <translation>Made</translation>
    </message>
    <message id="purchase">
        <source>Bought</source>
        <translation>Bought</translation>
    </message>
</context>
</TS>
