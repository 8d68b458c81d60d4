<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="product_no_name">
        <source>Unnamed product</source>
        <translation>Unnamed product</translation>
    </message>
    <message id="vegan_label">
        <source>Vegan label</source>
        <translation>Vegan label</translation>
    </message>
    <message id="detected_allergies">
        <source>Detected allergens</source>
        <translation>Detected allergens</translation>
    </message>
    <message id="list">
        <source>List</source>
        <translation>List</translation>
    </message>
    <message id="chart">
        <source>Chart</source>
        <translation>Chart</translation>
    </message>
    <message id="add_to_shopping_list">
        <source>Add to shopping list</source>
        <translation>Add to shopping list</translation>
    </message>
    <message id="remove_from_shopping_list">
        <source>Remove from shopping list</source>
        <translation>Remove from shopping list</translation>
    </message>
    <message id="report_product">
        <source>Report a problem with this product</source>
        <translation>Report a problem with this product</translation>
    </message>
    <message id="share_product">
        <source>Share a picture of this screen</source>
        <translation>Share a picture of this screen</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
</context>
</TS>
