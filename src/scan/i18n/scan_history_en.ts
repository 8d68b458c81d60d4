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
    <message id="anonymous_product_name">
        <source>Unnamed product</source>
        <translation>Unnamed product</translation>
    </message>
    <message id="vegan">
        <source>Vegan</source>
        <translation>Vegan</translation>
    </message>
    <message id="non_vegan">
        <source>Not vegan</source>
        <translation>Not vegan</translation>
    </message>
    <message id="may_contain">
        <source>May contain</source>
        <translation>May contain</translation>
    </message>
    <message id="delete_product">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="saved_product">
        <source>Saved to the shopping list</source>
        <translation>Saved to the shopping list</translation>
    </message>
    <message id="shopping_list">
        <source>Shopping list</source>
        <translation>Shopping list</translation>
    </message>
    <message id="shopping_list_subtitle">
        <source>Products you bookmarked, ready for your next shop.</source>
        <translation>Products you bookmarked, ready for your next shop.</translation>
    </message>
    <message id="shopping_list_empty">
        <source>Nothing saved yet. Bookmark a product from its card or its detail screen to keep it here.</source>
        <translation>Nothing saved yet. Bookmark a product from its card or its detail screen to keep it here.</translation>
    </message>
    <message id="shopping_list_alerts_count_format">
        <source>Alerts: %@</source>
        <translation>Alerts: %@</translation>
    </message>
    <message id="%lld">
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
</context>
</TS>
