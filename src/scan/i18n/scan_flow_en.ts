<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="scan">
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message id="history">
        <source>History</source>
        <translation>History</translation>
    </message>
    <message id="loading">
        <source>Loading…</source>
        <translation>Loading…</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="product_not_found_title">
        <source>Not found</source>
        <translation>Not found</translation>
    </message>
    <message id="lookup_failed_title">
        <source>Lookup failed</source>
        <translation>Lookup failed</translation>
    </message>
    <message id="try_ingredient_scan">
        <source>Scan the ingredients instead</source>
        <translation>Scan the ingredients instead</translation>
    </message>
    <message id="scan_barcode_hint">
        <source>Hold the barcode inside the frame</source>
        <translation>Hold the barcode inside the frame</translation>
    </message>
</context>
</TS>
