<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="application">
        <source>Application</source>
        <translation>Application</translation>
    </message>
    <message id="product">
        <source>Product</source>
        <translation>Product</translation>
    </message>
    <message id="compatibility">
        <source>Compatibility</source>
        <translation>Compatibility</translation>
    </message>
    <message id="developer">
        <source>Developer</source>
        <translation>Developer</translation>
    </message>
    <message id="icons">
        <source>Icons</source>
        <translation>Icons</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="icons_attribution">
        <source>Icons</source>
        <translation>Icons</translation>
    </message>
    <message id="icon_attribution_empty">
        <source>The empty-box picture is our own drawing, made for Ostrel.</source>
        <translation>The empty-box picture is our own drawing, made for Ostrel.</translation>
    </message>
    <message id="icon_attribution_calories">
        <source>The nutrient pictures (calories, sugar, fat, protein) are our own drawings.</source>
        <translation>The nutrient pictures (calories, sugar, fat, protein) are our own drawings.</translation>
    </message>
    <message id="icon_attribution_wine">
        <source>The wine glass and the other symbols come from Lucide (lucide.dev), under the ISC License.</source>
        <translation>The wine glass and the other symbols come from Lucide (lucide.dev), under the ISC License.</translation>
    </message>
    <message id="background">
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message id="avoidance_profile">
        <source>Avoidance profile</source>
        <translation>Avoidance profile</translation>
    </message>
    <message id="avoidance_profile_subtitle">
        <source>Products that contain what you avoid are marked in your history and on their detail screen. These choices never change whether a product counts as vegan.</source>
        <translation>Products that contain what you avoid are marked in your history and on their detail screen. These choices never change whether a product counts as vegan.</translation>
    </message>
    <message id="avoid_alcohol">
        <source>Avoid alcohol</source>
        <translation>Avoid alcohol</translation>
    </message>
    <message id="avoid_alcohol_desc">
        <source>Warn about wine, beer, spirits and other alcohol among the ingredients.</source>
        <translation>Warn about wine, beer, spirits and other alcohol among the ingredients.</translation>
    </message>
    <message id="avoid_palm_oil">
        <source>Avoid palm oil</source>
        <translation>Avoid palm oil</translation>
    </message>
    <message id="avoid_palm_oil_desc">
        <source>Warn about palm oil, palm fat and palm kernel oil.</source>
        <translation>Warn about palm oil, palm fat and palm kernel oil.</translation>
    </message>
    <message id="avoid_uncertain_additives">
        <source>Avoid additives of uncertain source</source>
        <translation>Avoid additives of uncertain source</translation>
    </message>
    <message id="avoid_uncertain_additives_desc">
        <source>Warn about additives that can be made from plants or animals, such as E471 mono- and diglycerides.</source>
        <translation>Warn about additives that can be made from plants or animals, such as E471 mono- and diglycerides.</translation>
    </message>
    <message id="avoid_animal_rennet">
        <source>Strict about animal rennet</source>
        <translation>Strict about animal rennet</translation>
    </message>
    <message id="avoid_animal_rennet_desc">
        <source>Warn about cheeses that are traditionally made with animal rennet, such as Parmesan.</source>
        <translation>Warn about cheeses that are traditionally made with animal rennet, such as Parmesan.</translation>
    </message>
    <message id="avoid_gmo">
        <source>Avoid GMO</source>
        <translation>Avoid GMO</translation>
    </message>
    <message id="avoid_gmo_desc">
        <source>Warn about genetically modified ingredients.</source>
        <translation>Warn about genetically modified ingredients.</translation>
    </message>
    <message id="avoid_high_sugar">
        <source>Avoid high sugar</source>
        <translation>Avoid high sugar</translation>
    </message>
    <message id="avoid_high_sugar_desc">
        <source>Warn when a product has more than 7 g of sugars per 100 g.</source>
        <translation>Warn when a product has more than 7 g of sugars per 100 g.</translation>
    </message>
    <message id="avoid_high_fat">
        <source>Avoid high fat</source>
        <translation>Avoid high fat</translation>
    </message>
    <message id="avoid_high_fat_desc">
        <source>Warn when a product has more than 20 g of fat per 100 g.</source>
        <translation>Warn when a product has more than 20 g of fat per 100 g.</translation>
    </message>
    <message id="preferences">
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message id="setup_allergens">
        <source>Set up allergens</source>
        <translation>Set up allergens</translation>
    </message>
    <message id="done">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="feedback">
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message id="report_bug">
        <source>Report a bug</source>
        <translation>Report a bug</translation>
    </message>
    <message id="give_feedback">
        <source>Give feedback</source>
        <translation>Give feedback</translation>
    </message>
    <message id="bug_report_subject">
        <source>Ostrel bug report</source>
        <translation>Ostrel bug report</translation>
    </message>
    <message id="app_feedback_subject">
        <source>Ostrel feedback</source>
        <translation>Ostrel feedback</translation>
    </message>
    <message id="bug_email_prompt">
        <source>Please describe the problem: what you did, what you expected and what happened instead.</source>
        <translation>Please describe the problem: what you did, what you expected and what happened instead.</translation>
    </message>
    <message id="feedback_email_prompt">
        <source>We would love to hear what you think of Ostrel. What do you like, and what could be better?</source>
        <translation>We would love to hear what you think of Ostrel. What do you like, and what could be better?</translation>
    </message>
    <message id="device_model">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="device_brand">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="specific_model">
        <source>Machine</source>
        <translation>Machine</translation>
    </message>
    <message id="ios_version">
        <source>System version</source>
        <translation>System version</translation>
    </message>
    <message id="app_version">
        <source>Ostrel version</source>
        <translation>Ostrel version</translation>
    </message>
</context>
</TS>
