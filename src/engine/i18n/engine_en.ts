<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="no_alcohol">
        <source>No alcohol</source>
        <translation>No alcohol</translation>
    </message>
    <message id="source_product_data">
        <source>Product database</source>
        <translation>Product database</translation>
    </message>
    <message id="source_vegan_label">
        <source>Vegan label</source>
        <translation>Vegan label</translation>
    </message>
    <message id="source_local_heuristic">
        <source>Ingredient analysis</source>
        <translation>Ingredient analysis</translation>
    </message>
    <message id="source_ocr_scan">
        <source>Ingredient scan</source>
        <translation>Ingredient scan</translation>
    </message>
    <message id="source_user_correction">
        <source>User correction</source>
        <translation>User correction</translation>
    </message>
    <message id="source_missing_data">
        <source>Missing data</source>
        <translation>Missing data</translation>
    </message>
    <message id="alcohol_ingredient">
        <source>Contains alcohol</source>
        <translation>Contains alcohol</translation>
    </message>
    <message id="additive_non_vegan_warning">
        <source>This additive is made from animals.</source>
        <translation>This additive is made from animals.</translation>
    </message>
    <message id="additive_source_uncertain_warning">
        <source>This additive can come from animals or from plants; the label does not say which.</source>
        <translation>This additive can come from animals or from plants; the label does not say which.</translation>
    </message>
    <message id="non_vegan_prod">
        <source>The product database marks this product as not vegan.</source>
        <translation>The product database marks this product as not vegan.</translation>
    </message>
    <message id="vegan_label_detected">
        <source>Marked as vegan</source>
        <translation>Marked as vegan</translation>
    </message>
    <message id="no_info">
        <source>Not enough information to decide</source>
        <translation>Not enough information to decide</translation>
    </message>
    <message id="non_vegan_ingredient">
        <source>This product contains non-vegan ingredients.</source>
        <translation>This product contains non-vegan ingredients.</translation>
    </message>
    <message id="animal_rennet_warning">
        <source>This cheese is traditionally made with animal rennet.</source>
        <translation>This cheese is traditionally made with animal rennet.</translation>
    </message>
    <message id="non_vegan_category">
        <source>The product's category is not vegan.</source>
        <translation>The product's category is not vegan.</translation>
    </message>
    <message id="no_non_vegan_found">
        <source>No non-vegan ingredients found</source>
        <translation>No non-vegan ingredients found</translation>
    </message>
</context>
</TS>
