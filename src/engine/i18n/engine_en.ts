<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="no_alcohol">
        <source>No alcohol</source>
        <translation>No alcohol</translation>
    </message>
    <message id="nutrient_per_100g_format">
        <source>%1 g per 100 g</source>
        <translation>%1 g per 100 g</translation>
    </message>
    <message id="avoidance_match_alcohol_title">
        <source>Contains alcohol</source>
        <translation>Contains alcohol</translation>
    </message>
    <message id="avoidance_match_alcohol_detail">
        <source>You chose to avoid alcohol. This product contains alcohol or lists an alcoholic ingredient.</source>
        <translation>You chose to avoid alcohol. This product contains alcohol or lists an alcoholic ingredient.</translation>
    </message>
    <message id="avoidance_match_palm_oil_title">
        <source>Contains palm oil</source>
        <translation>Contains palm oil</translation>
    </message>
    <message id="avoidance_match_palm_oil_detail">
        <source>You chose to avoid palm oil. This product lists palm oil or an ingredient made from it.</source>
        <translation>You chose to avoid palm oil. This product lists palm oil or an ingredient made from it.</translation>
    </message>
    <message id="avoidance_match_uncertain_additives_title">
        <source>Additives of uncertain source</source>
        <translation>Additives of uncertain source</translation>
    </message>
    <message id="avoidance_match_uncertain_additives_detail">
        <source>You chose to avoid additives that can come from animals or plants. The label does not say which source was used.</source>
        <translation>You chose to avoid additives that can come from animals or plants. The label does not say which source was used.</translation>
    </message>
    <message id="avoidance_match_animal_rennet_title">
        <source>Cheese made with animal rennet</source>
        <translation>Cheese made with animal rennet</translation>
    </message>
    <message id="avoidance_match_animal_rennet_detail">
        <source>You chose strict rennet checks. These cheeses are traditionally made with rennet from calves' stomachs.</source>
        <translation>You chose strict rennet checks. These cheeses are traditionally made with rennet from calves' stomachs.</translation>
    </message>
    <message id="avoidance_match_gmo_title">
        <source>Genetically modified ingredients</source>
        <translation>Genetically modified ingredients</translation>
    </message>
    <message id="avoidance_match_gmo_detail">
        <source>You chose to avoid genetically modified ingredients. This product mentions them.</source>
        <translation>You chose to avoid genetically modified ingredients. This product mentions them.</translation>
    </message>
    <message id="avoidance_match_high_sugar_title">
        <source>High in sugar</source>
        <translation>High in sugar</translation>
    </message>
    <message id="avoidance_match_high_sugar_detail">
        <source>You chose to avoid sugary products. This product has more than 7 g of sugar per 100 g.</source>
        <translation>You chose to avoid sugary products. This product has more than 7 g of sugar per 100 g.</translation>
    </message>
    <message id="avoidance_match_high_fat_title">
        <source>High in fat</source>
        <translation>High in fat</translation>
    </message>
    <message id="avoidance_match_high_fat_detail">
        <source>You chose to avoid fatty products. This product has more than 20 g of fat per 100 g.</source>
        <translation>You chose to avoid fatty products. This product has more than 20 g of fat per 100 g.</translation>
    </message>
    <message id="insight_title_product_data_non_vegan">
        <source>Marked non-vegan by the product database</source>
        <translation>Marked non-vegan by the product database</translation>
    </message>
    <message id="insight_detail_product_data_non_vegan">
        <source>Open Food Facts analysed the ingredients of this product and marked it as not vegan.</source>
        <translation>Open Food Facts analysed the ingredients of this product and marked it as not vegan.</translation>
    </message>
    <message id="insight_title_non_vegan_ingredient">
        <source>Animal-derived ingredient</source>
        <translation>Animal-derived ingredient</translation>
    </message>
    <message id="insight_detail_non_vegan_ingredient">
        <source>This ingredient comes from animals, so the product is not vegan.</source>
        <translation>This ingredient comes from animals, so the product is not vegan.</translation>
    </message>
    <message id="insight_title_non_vegan_additive">
        <source>Animal-derived additive</source>
        <translation>Animal-derived additive</translation>
    </message>
    <message id="insight_detail_non_vegan_additive">
        <source>This additive is usually made from animals.</source>
        <translation>This additive is usually made from animals.</translation>
    </message>
    <message id="insight_title_animal_rennet">
        <source>Cheese made with animal rennet</source>
        <translation>Cheese made with animal rennet</translation>
    </message>
    <message id="insight_detail_animal_rennet">
        <source>This cheese is traditionally made with rennet from animals and is not vegan.</source>
        <translation>This cheese is traditionally made with rennet from animals and is not vegan.</translation>
    </message>
    <message id="insight_title_uncertain_additive">
        <source>Additive of uncertain source</source>
        <translation>Additive of uncertain source</translation>
    </message>
    <message id="insight_detail_uncertain_additive">
        <source>This additive can be made from plants or from animals; the label does not say which.</source>
        <translation>This additive can be made from plants or from animals; the label does not say which.</translation>
    </message>
    <message id="insight_title_vegan_label">
        <source>Vegan label</source>
        <translation>Vegan label</translation>
    </message>
    <message id="insight_detail_vegan_label">
        <source>The product carries a label that marks it as vegan.</source>
        <translation>The product carries a label that marks it as vegan.</translation>
    </message>
    <message id="insight_title_no_known_flags">
        <source>No animal ingredients found</source>
        <translation>No animal ingredients found</translation>
    </message>
    <message id="insight_detail_no_known_flags">
        <source>None of the ingredients, additives or labels matched our lists of animal-derived ingredients.</source>
        <translation>None of the ingredients, additives or labels matched our lists of animal-derived ingredients.</translation>
    </message>
    <message id="recommendation_reason_same_category">
        <source>Same kind of product</source>
        <translation>Same kind of product</translation>
    </message>
    <message id="recommendation_reason_no_personal_alerts">
        <source>None of your avoidances</source>
        <translation>None of your avoidances</translation>
    </message>
    <message id="recommendation_reason_fewer_alerts">
        <source>Fewer of your avoidances</source>
        <translation>Fewer of your avoidances</translation>
    </message>
    <message id="recommendation_reason_vegan_verified">
        <source>Checked vegan</source>
        <translation>Checked vegan</translation>
    </message>
    <message id="recommendation_reason_lower_sugar">
        <source>Less sugar</source>
        <translation>Less sugar</translation>
    </message>
    <message id="recommendation_reason_lower_fat">
        <source>Less fat</source>
        <translation>Less fat</translation>
    </message>
    <message id="recommendation_reason_lower_calories">
        <source>Fewer calories</source>
        <translation>Fewer calories</translation>
    </message>
    <message id="recommendation_reason_no_alcohol">
        <source>No alcohol</source>
        <translation>No alcohol</translation>
    </message>
    <message id="recommendation_reason_more_protein">
        <source>More protein</source>
        <translation>More protein</translation>
    </message>
    <message id="source_product_data">
        <source>Product database</source>
        <translation>Product database</translation>
    </message>
    <message id="source_vegan_label">
        <source>Vegan label</source>
        <translation>Vegan label</translation>
    </message>
    <message id="source_local_heuristic">
        <source>Ingredient analysis</source>
        <translation>Ingredient analysis</translation>
    </message>
    <message id="source_ocr_scan">
        <source>Ingredient scan</source>
        <translation>Ingredient scan</translation>
    </message>
    <message id="source_user_correction">
        <source>User correction</source>
        <translation>User correction</translation>
    </message>
    <message id="source_missing_data">
        <source>Missing data</source>
        <translation>Missing data</translation>
    </message>
    <message id="alcohol_ingredient">
        <source>Contains alcohol</source>
        <translation>Contains alcohol</translation>
    </message>
    <message id="additive_non_vegan_warning">
        <source>This additive is made from animals.</source>
        <translation>This additive is made from animals.</translation>
    </message>
    <message id="additive_source_uncertain_warning">
        <source>This additive can come from animals or from plants; the label does not say which.</source>
        <translation>This additive can come from animals or from plants; the label does not say which.</translation>
    </message>
    <message id="non_vegan_prod">
        <source>Not vegan</source>
        <translation>Not vegan</translation>
    </message>
    <message id="vegan_label_detected">
        <source>Marked as vegan</source>
        <translation>Marked as vegan</translation>
    </message>
    <message id="no_info">
        <source>Not enough info</source>
        <translation>Not enough info</translation>
    </message>
    <message id="non_vegan_ingredient">
        <source>This product contains non-vegan ingredients.</source>
        <translation>This product contains non-vegan ingredients.</translation>
    </message>
    <message id="animal_rennet_warning">
        <source>This cheese is traditionally made with animal rennet.</source>
        <translation>This cheese is traditionally made with animal rennet.</translation>
    </message>
    <message id="non_vegan_category">
        <source>The product's category is not vegan.</source>
        <translation>The product's category is not vegan.</translation>
    </message>
    <message id="no_non_vegan_found">
        <source>No non-vegan ingredients found</source>
        <translation>No non-vegan ingredients found</translation>
    </message>
    <message id="cross_contact_warning">
        <source>Named only in a statement that the product may contain traces of it: the factory also handles it, but it is not an ingredient of the recipe.</source>
        <translation>Named only in a statement that the product may contain traces of it: the factory also handles it, but it is not an ingredient of the recipe.</translation>
    </message>
    <message id="alcohol_fining_warning">
        <source>Wine, beer and spirits are sometimes clarified with animal products such as gelatine, isinglass or egg white, and labels do not say which.</source>
        <translation>Wine, beer and spirits are sometimes clarified with animal products such as gelatine, isinglass or egg white, and labels do not say which.</translation>
    </message>
    <message id="insight_title_cross_contact">
        <source>May contain traces</source>
        <translation>May contain traces</translation>
    </message>
    <message id="insight_detail_cross_contact">
        <source>The label says the product may contain traces of this animal product from the factory; it is not an ingredient of the recipe.</source>
        <translation>The label says the product may contain traces of this animal product from the factory; it is not an ingredient of the recipe.</translation>
    </message>
    <message id="insight_title_alcoholic_ingredient">
        <source>Alcoholic ingredient</source>
        <translation>Alcoholic ingredient</translation>
    </message>
    <message id="insight_detail_alcoholic_ingredient">
        <source>Alcohol itself is not of animal origin, but wine, beer and spirits are sometimes clarified with animal products, and labels do not say which.</source>
        <translation>Alcohol itself is not of animal origin, but wine, beer and spirits are sometimes clarified with animal products, and labels do not say which.</translation>
    </message>
</context>
</TS>
