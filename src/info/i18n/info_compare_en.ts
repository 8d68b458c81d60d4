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
    <message id="product_comparison">
        <source>Product comparison</source>
        <translation>Product comparison</translation>
    </message>
    <message id="is_healthier">
        <source>is the healthier choice</source>
        <translation>is the healthier choice</translation>
    </message>
    <message id="alcohol_nutriments">
        <source>Alcohol</source>
        <translation>Alcohol</translation>
    </message>
    <message id="no_protein">
        <source>No protein</source>
        <translation>No protein</translation>
    </message>
</context>
</TS>
