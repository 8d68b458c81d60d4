<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="camera_unavailable">
        <source>No camera found. Connect a camera to scan.</source>
        <translation>No camera found. Connect a camera to scan.</translation>
    </message>
    <message id="camera_source_unreadable">
        <source>The configured camera source cannot be read.</source>
        <translation>The configured camera source cannot be read.</translation>
    </message>
    <message id="camera_failed">
        <source>The camera could not be started.</source>
        <translation>The camera could not be started.</translation>
    </message>
    <message id="camera_simulated">
        <source>Simulated camera</source>
        <translation>Simulated camera</translation>
    </message>
    <message id="torch">
        <source>Torch</source>
        <translation>Torch</translation>
    </message>
</context>
</TS>
