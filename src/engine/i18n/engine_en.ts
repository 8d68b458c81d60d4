<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="no_alcohol">
        <source>No alcohol</source>
        <translation>No alcohol</translation>
    </message>
</context>
</TS>
