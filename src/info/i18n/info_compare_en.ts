<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="empty-list">
        <source>No scans yet</source>
        <translation>No scans yet</translation>
    </message>
    <message id="scan_get_started">
        <source>Scan your first product</source>
        <translation>Scan your first product</translation>
    </message>
    <message id="compare">
        <source>Compare</source>
        <translation>Compare</translation>
    </message>
    <message id="clear_selection">
        <source>Clear selection</source>
        <translation>Clear selection</translation>
    </message>
    <message id="unknown_product">
        <source>Unknown product</source>
        <translation>Unknown product</translation>
    </message>
    <message id="product_comparison">
        <source>Product comparison</source>
        <translation>Product comparison</translation>
    </message>
    <message id="is_healthier">
        <source>is the healthier choice</source>
        <translation>is the healthier choice</translation>
    </message>
    <message id="sugar_nutriments">
        <source>Sugar</source>
        <translation>Sugar</translation>
    </message>
    <message id="fat_nutriments">
        <source>Fat</source>
        <translation>Fat</translation>
    </message>
    <message id="calories_nutriments">
        <source>Calories (kcal)</source>
        <translation>Calories (kcal)</translation>
    </message>
    <message id="alcohol_nutriments">
        <source>Alcohol</source>
        <translation>Alcohol</translation>
    </message>
    <message id="protein_nutriments">
        <source>Protein</source>
        <translation>Protein</translation>
    </message>
    <message id="low_sugar">
        <source>Low in sugar</source>
        <translation>Low in sugar</translation>
    </message>
    <message id="low_fat">
        <source>Low in fat</source>
        <translation>Low in fat</translation>
    </message>
    <message id="no_alcohol">
        <source>No alcohol</source>
        <translation>No alcohol</translation>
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
    <message id="no_protein">
        <source>No protein</source>
        <translation>No protein</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
</context>
</TS>
