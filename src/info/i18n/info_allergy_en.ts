<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="allergies">
        <source>Allergies</source>
        <translation>Allergies</translation>
    </message>
    <message id="avoid_reaction">
        <source>Choose what you react to and we will warn you about it</source>
        <translation>Choose what you react to and we will warn you about it</translation>
    </message>
</context>
</TS>
