<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="vegan_prod">
        <source>Vegan</source>
        <translation>Vegan</translation>
    </message>
    <message id="vegan_desc">
        <source>No ingredient of animal origin was found in this product.</source>
        <translation>No ingredient of animal origin was found in this product.</translation>
    </message>
    <message id="non_vegan_desc">
        <source>This product contains ingredients of animal origin.</source>
        <translation>This product contains ingredients of animal origin.</translation>
    </message>
    <message id="may_contain_prod">
        <source>May not be vegan</source>
        <translation>May not be vegan</translation>
    </message>
    <message id="may_contain_desc">
        <source>Some ingredients can come from animals or from plants; the label does not say which.</source>
        <translation>Some ingredients can come from animals or from plants; the label does not say which.</translation>
    </message>
    <message id="may_contain_traces_desc">
        <source>The recipe names no animal ingredient, but the label warns that the product may contain traces of one.</source>
        <translation>The recipe names no animal ingredient, but the label warns that the product may contain traces of one.</translation>
    </message>
    <message id="may_contain_alcohol_desc">
        <source>It is made with wine, beer or a spirit, which may have been clarified with animal products; the label does not say.</source>
        <translation>It is made with wine, beer or a spirit, which may have been clarified with animal products; the label does not say.</translation>
    </message>
    <message id="may_contain_several_desc">
        <source>No animal ingredient is certain, but each finding below may mean one; the label does not say.</source>
        <translation>No animal ingredient is certain, but each finding below may mean one; the label does not say.</translation>
    </message>
    <message id="no_info_prod">
        <source>No information</source>
        <translation>No information</translation>
    </message>
    <message id="no_info_desc">
        <source>There is not enough information about this product to tell whether it is vegan.</source>
        <translation>There is not enough information about this product to tell whether it is vegan.</translation>
    </message>
    <message id="verdict_reasons">
        <source>Reasons</source>
        <translation>Reasons</translation>
    </message>
    <message id="alcohol_content">
        <source>Alcohol</source>
        <translation>Alcohol</translation>
    </message>
    <message id="alcohol_not_stated">
        <source>The product gives no alcohol content.</source>
        <translation>The product gives no alcohol content.</translation>
    </message>
    <message id="alcohol_drink_named">
        <source>Made with wine, beer or a spirit; the label gives no alcohol content.</source>
        <translation>Made with wine, beer or a spirit; the label gives no alcohol content.</translation>
    </message>
    <message id="status_vegan">
        <source>Vegan</source>
        <translation>Vegan</translation>
    </message>
    <message id="status_non_vegan">
        <source>Not vegan</source>
        <translation>Not vegan</translation>
    </message>
    <message id="status_may_contain">
        <source>May contain</source>
        <translation>May contain</translation>
    </message>
    <message id="status_unknown">
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message id="confidence_high">
        <source>High</source>
        <translation>High</translation>
    </message>
    <message id="confidence_medium">
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message id="confidence_low">
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message id="verdict_evidence">
        <source>Verdict evidence</source>
        <translation>Verdict evidence</translation>
    </message>
    <message id="verdict_status">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="verdict_confidence">
        <source>Confidence</source>
        <translation>Confidence</translation>
    </message>
    <message id="verdict_sources">
        <source>Sources</source>
        <translation>Sources</translation>
    </message>
    <message id="verdict_warnings">
        <source>Warnings</source>
        <translation>Warnings</translation>
    </message>
    <message id="avoidance_matches_title">
        <source>Your avoidances</source>
        <translation>Your avoidances</translation>
    </message>
    <message id="avoidance_no_matches">
        <source>Nothing you chose to avoid was found.</source>
        <translation>Nothing you chose to avoid was found.</translation>
    </message>
    <message id="avoidance_evidence_label">
        <source>Found</source>
        <translation>Found</translation>
    </message>
    <message id="evidence_line_format">
        <source>%1$@: %2$@</source>
        <translation>%1$@: %2$@</translation>
    </message>
    <message id="ingredient_insights">
        <source>Ingredient insights</source>
        <translation>Ingredient insights</translation>
    </message>
    <message id="ingredient_insights_subtitle">
        <source>What stands out in the ingredients and additives of this product.</source>
        <translation>What stands out in the ingredients and additives of this product.</translation>
    </message>
    <message id="ingredient_insights_empty">
        <source>Nothing noteworthy found in the ingredients.</source>
        <translation>Nothing noteworthy found in the ingredients.</translation>
    </message>
    <message id="ingredient_insight_avoid">
        <source>Avoid</source>
        <translation>Avoid</translation>
    </message>
    <message id="ingredient_insight_caution">
        <source>Caution</source>
        <translation>Caution</translation>
    </message>
    <message id="ingredient_insight_info">
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message id="ingredient_insight_evidence_label">
        <source>Evidence</source>
        <translation>Evidence</translation>
    </message>
    <message id="better_alternatives">
        <source>Better alternatives</source>
        <translation>Better alternatives</translation>
    </message>
    <message id="better_alternatives_subtitle">
        <source>Products from your scan history in the same category that make a better choice.</source>
        <translation>Products from your scan history in the same category that make a better choice.</translation>
    </message>
    <message id="better_alternatives_empty">
        <source>No better alternative in your history yet. Scan more products of this kind to see some here.</source>
        <translation>No better alternative in your history yet. Scan more products of this kind to see some here.</translation>
    </message>
    <message id="recommendation_no_alerts">
        <source>No alerts</source>
        <translation>No alerts</translation>
    </message>
    <message id="recommendation_alerts_count_format">
        <source>Alerts: %@</source>
        <translation>Alerts: %@</translation>
    </message>
    <message id="recommendation_score_format">
        <source>Score %@</source>
        <translation>Score %@</translation>
    </message>
    <message id="unknown_brand">
        <source>Unknown brand</source>
        <translation>Unknown brand</translation>
    </message>
</context>
</TS>
