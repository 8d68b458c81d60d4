<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="categories">
        <source>Categories</source>
        <translation>Categories</translation>
    </message>
    <message id="countryandorigin">
        <source>Barcode registered in</source>
        <translation>Barcode registered in</translation>
    </message>
</context>
</TS>
