<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="product_not_found">
        <source>Product not found</source>
        <translation>Product not found</translation>
    </message>
    <message id="scans_count">
        <source>%lld scans of %@</source>
        <translation>%lld scans of %@</translation>
    </message>
</context>
</TS>
