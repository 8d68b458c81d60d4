<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="report_issue_wrong_status">
        <source>Wrong vegan status</source>
        <translation>Wrong vegan status</translation>
    </message>
    <message id="report_issue_missing_ingredients">
        <source>Missing or wrong ingredients</source>
        <translation>Missing or wrong ingredients</translation>
    </message>
    <message id="report_issue_wrong_details">
        <source>Wrong product details</source>
        <translation>Wrong product details</translation>
    </message>
    <message id="report_issue_other">
        <source>Something else</source>
        <translation>Something else</translation>
    </message>
    <message id="report_expected_vegan">
        <source>Vegan</source>
        <translation>Vegan</translation>
    </message>
    <message id="report_expected_non_vegan">
        <source>Not vegan</source>
        <translation>Not vegan</translation>
    </message>
    <message id="report_expected_may_contain">
        <source>May contain animal products</source>
        <translation>May contain animal products</translation>
    </message>
    <message id="report_expected_not_sure">
        <source>Not sure</source>
        <translation>Not sure</translation>
    </message>
</context>
</TS>
