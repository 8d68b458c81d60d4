<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name></name>
    <message id="product_not_found">
        <source>Product not found</source>
        <translation>Produit introuvable</translation>
    </message>
    <message id="scans_count">
        <source>%lld scans of %@</source>
        <translation>%2$@ : %1$lld analyses</translation>
    </message>
    <message id="only_in_french">
        <source>Only in French</source>
        <translation>Seulement en français</translation>
    </message>
</context>
</TS>
