<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="instruction_1">
        <source>Point your camera at the product's ingredient list.</source>
        <translation>Point your camera at the product's ingredient list.</translation>
    </message>
    <message id="instruction_2">
        <source>If nothing is flagged, no non-vegan ingredient was found.</source>
        <translation>If nothing is flagged, no non-vegan ingredient was found.</translation>
    </message>
    <message id="instruction_3">
        <source>Otherwise the ingredients and additives to check are shown.</source>
        <translation>Otherwise the ingredients and additives to check are shown.</translation>
    </message>
    <message id="got_it">
        <source>Got it</source>
        <translation>Got it</translation>
    </message>
    <message id="scan_results">
        <source>Scan results</source>
        <translation>Scan results</translation>
    </message>
    <message id="ingredients_found">
        <source>%lld ingredients found</source>
        <translation>%lld ingredients found</translation>
    </message>
    <message id="scan_again">
        <source>Scan again</source>
        <translation>Scan again</translation>
    </message>
    <message id="ocr_no_flagged_ingredients_desc">
        <source>No non-vegan ingredient or additive was recognised in the text.</source>
        <translation>No non-vegan ingredient or additive was recognised in the text.</translation>
    </message>
    <message id="ocr_animal_word_desc">
        <source>This ingredient comes from animals (milk, eggs, meat, fish, bees or other animals), so a product made with it is not vegan.</source>
        <translation>This ingredient comes from animals (milk, eggs, meat, fish, bees or other animals), so a product made with it is not vegan.</translation>
    </message>
    <message id="recognized_ingr">
        <source>Recognised ingredients</source>
        <translation>Recognised ingredients</translation>
    </message>
    <message id="no_text_recognized">
        <source>No text recognised</source>
        <translation>No text recognised</translation>
    </message>
    <message id="adjust_camera">
        <source>Hold the camera steady over the ingredient list, with enough light.</source>
        <translation>Hold the camera steady over the ingredient list, with enough light.</translation>
    </message>
    <message id="save_scan_result">
        <source>Save scan result</source>
        <translation>Save scan result</translation>
    </message>
</context>
</TS>
