<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zz">
<context>
    <name></name>
    <message id="bug_report_subject">
        <source>Bugs &amp; crashes = fix? + thanks</source>
        <translation>Bugs &amp; crashes = fix? + thanks</translation>
    </message>
    <message id="bug_email_prompt">
        <source>Was it slow &amp; did it crash? a=b+c #1 100%</source>
        <translation>Was it slow &amp; did it crash? a=b+c #1 100%</translation>
    </message>
    <message id="app_feedback_subject">
        <source>Rückmeldung ✓ für Ostrel</source>
        <translation>Rückmeldung ✓ für Ostrel</translation>
    </message>
</context>
</TS>
