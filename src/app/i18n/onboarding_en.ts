<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="onboarding_1_title">
        <source>Scan. Know. Enjoy.</source>
        <translation>Scan. Know. Enjoy.</translation>
    </message>
    <message id="onboarding_1_content">
        <source>Scan a product&apos;s barcode and Ostrel tells you whether it is vegan, how sure it is, and which ingredients decided it.</source>
        <translation>Scan a product&apos;s barcode and Ostrel tells you whether it is vegan, how sure it is, and which ingredients decided it.</translation>
    </message>
    <message id="onboarding_2_title">
        <source>Read the label</source>
        <translation>Read the label</translation>
    </message>
    <message id="onboarding_2_content">
        <source>No barcode match? Point the camera at the ingredient list, and Ostrel flags the animal ingredients it reads.</source>
        <translation>No barcode match? Point the camera at the ingredient list, and Ostrel flags the animal ingredients it reads.</translation>
    </message>
    <message id="onboarding_3_title">
        <source>Always with you</source>
        <translation>Always with you</translation>
    </message>
    <message id="onboarding_3_content">
        <source>Your scan history and shopping list stay on your device and work offline, so you can check a product again anywhere.</source>
        <translation>Your scan history and shopping list stay on your device and work offline, so you can check a product again anywhere.</translation>
    </message>
    <message id="skip">
        <source>Skip</source>
        <translation>Skip</translation>
    </message>
    <message id="next">
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message id="finish_btn">
        <source>Get started</source>
        <translation>Get started</translation>
    </message>
</context>
</TS>
