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
    <message id="whats_new_update_badge">
        <source>New in this version</source>
        <translation>New in this version</translation>
    </message>
    <message id="whats_new_update_subtitle">
        <source>Ostrel got better at telling you what is in your food, and why.</source>
        <translation>Ostrel got better at telling you what is in your food, and why.</translation>
    </message>
    <message id="whats_new_feature_verdict_title">
        <source>Clearer verdicts</source>
        <translation>Clearer verdicts</translation>
    </message>
    <message id="whats_new_feature_verdict_description">
        <source>Every verdict shows how sure it is and which sources decided it: the product database, a vegan label or the ingredient list.</source>
        <translation>Every verdict shows how sure it is and which sources decided it: the product database, a vegan label or the ingredient list.</translation>
    </message>
    <message id="whats_new_feature_additives_title">
        <source>Additives of uncertain source</source>
        <translation>Additives of uncertain source</translation>
    </message>
    <message id="whats_new_feature_additives_description">
        <source>Additives that can come from animals or plants are flagged, so you know when to ask the maker.</source>
        <translation>Additives that can come from animals or plants are flagged, so you know when to ask the maker.</translation>
    </message>
    <message id="whats_new_feature_rennet_title">
        <source>Cheese and rennet</source>
        <translation>Cheese and rennet</translation>
    </message>
    <message id="whats_new_feature_rennet_description">
        <source>Cheeses traditionally made with animal rennet are recognised in many languages.</source>
        <translation>Cheeses traditionally made with animal rennet are recognised in many languages.</translation>
    </message>
    <message id="whats_new_feature_reports_title">
        <source>Report a wrong verdict</source>
        <translation>Report a wrong verdict</translation>
    </message>
    <message id="whats_new_feature_reports_description">
        <source>Tap the flag on a product to tell us what is wrong; your report reaches us directly.</source>
        <translation>Tap the flag on a product to tell us what is wrong; your report reaches us directly.</translation>
    </message>
    <message id="whats_new_feature_preferences_title">
        <source>Your own avoidance profile</source>
        <translation>Your own avoidance profile</translation>
    </message>
    <message id="whats_new_feature_preferences_description">
        <source>Choose in Settings what else you avoid, such as alcohol, palm oil or a lot of sugar, and Ostrel points it out.</source>
        <translation>Choose in Settings what else you avoid, such as alcohol, palm oil or a lot of sugar, and Ostrel points it out.</translation>
    </message>
    <message id="whats_new_feature_alternatives_title">
        <source>Better alternatives</source>
        <translation>Better alternatives</translation>
    </message>
    <message id="whats_new_feature_alternatives_description">
        <source>For a product that is not vegan, Ostrel suggests better ones from your own history.</source>
        <translation>For a product that is not vegan, Ostrel suggests better ones from your own history.</translation>
    </message>
    <message id="whats_new_feature_insights_title">
        <source>Ingredient insights</source>
        <translation>Ingredient insights</translation>
    </message>
    <message id="whats_new_feature_insights_description">
        <source>Short notes explain the ingredients worth knowing about, such as hidden animal products.</source>
        <translation>Short notes explain the ingredients worth knowing about, such as hidden animal products.</translation>
    </message>
    <message id="store_problem_unwritable">
        <source>Ostrel cannot save your history: the folder it keeps it in cannot be written to. What you scan now is kept only until you close Ostrel.</source>
        <translation>Ostrel cannot save your history: the folder it keeps it in cannot be written to. What you scan now is kept only until you close Ostrel.</translation>
    </message>
    <message id="store_problem_damaged">
        <source>Your history file could not be read, so Ostrel left it untouched. What you scan now is kept only until you close Ostrel.</source>
        <translation>Your history file could not be read, so Ostrel left it untouched. What you scan now is kept only until you close Ostrel.</translation>
    </message>
    <message id="store_problem_foreign">
        <source>The file where Ostrel keeps your history belongs to another program, so Ostrel left it untouched. What you scan now is kept only until you close Ostrel.</source>
        <translation>The file where Ostrel keeps your history belongs to another program, so Ostrel left it untouched. What you scan now is kept only until you close Ostrel.</translation>
    </message>
    <message id="store_problem_newer">
        <source>Your history was saved by a newer version of Ostrel. Update Ostrel to see it; it was left untouched. What you scan now is kept only until you close Ostrel.</source>
        <translation>Your history was saved by a newer version of Ostrel. Update Ostrel to see it; it was left untouched. What you scan now is kept only until you close Ostrel.</translation>
    </message>
    <message id="store_problem_read_only_folder">
        <source>Ostrel cannot keep new scans: the folder that holds your history cannot be written to. Your history is shown as it was; what you scan now is kept only until you close Ostrel.</source>
        <translation>Ostrel cannot keep new scans: the folder that holds your history cannot be written to. Your history is shown as it was; what you scan now is kept only until you close Ostrel.</translation>
    </message>
    <message id="store_problem_read_only_file">
        <source>Ostrel cannot keep new scans: your history file cannot be written to. Your history is shown as it was; what you scan now is kept only until you close Ostrel.</source>
        <translation>Ostrel cannot keep new scans: your history file cannot be written to. Your history is shown as it was; what you scan now is kept only until you close Ostrel.</translation>
    </message>
    <message id="settings_problem_file">
        <source>Ostrel cannot save your settings: the settings file cannot be written to. Your choices are kept only until you close Ostrel.</source>
        <translation>Ostrel cannot save your settings: the settings file cannot be written to. Your choices are kept only until you close Ostrel.</translation>
    </message>
    <message id="settings_problem_folder">
        <source>Ostrel cannot save your settings: the folder that holds them cannot be written to. Your choices are kept only until you close Ostrel.</source>
        <translation>Ostrel cannot save your settings: the folder that holds them cannot be written to. Your choices are kept only until you close Ostrel.</translation>
    </message>
    <message id="store_save_failed">
        <source>Your latest change could not be saved. It is kept only until you close Ostrel.</source>
        <translation>Your latest change could not be saved. It is kept only until you close Ostrel.</translation>
    </message>
    <message id="notice_close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
