<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="home">
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message id="compare">
        <source>Compare</source>
        <translation>Compare</translation>
    </message>
    <message id="ingredient_scan">
        <source>Ingredient scan</source>
        <translation>Ingredient scan</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
</context>
</TS>
