<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="share_saved_to">
        <source>Picture saved to %@ and copied to the clipboard</source>
        <translation>Picture saved to %@ and copied to the clipboard</translation>
    </message>
    <message id="share_copied_only">
        <source>The picture could not be saved; it was copied to the clipboard</source>
        <translation>The picture could not be saved; it was copied to the clipboard</translation>
    </message>
</context>
</TS>
