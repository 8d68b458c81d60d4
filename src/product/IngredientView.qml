import QtQuick
import Ostrel.Platform

// One ingredient chip: the flagged ingredient as plain text on its colour, rounded by 8.
Rectangle {
    id: root

    objectName: "ingredientChip"

    /// The ingredient, unescaped; shown exactly as it reads.
    property string text
    /// The highlight's colour (already at its opacity).
    property color backgroundColor: Theme.withOpacity(Theme.gray, 0.2)
    /// Colour of the text: the theme's text colour.
    property color textColor: Theme.black
    /// The widest the chip may be; a longer ingredient wraps inside it.
    property real maximumWidth: Infinity

    implicitWidth: Math.min(label.implicitWidth, root.maximumWidth - 12) + 12
    implicitHeight: label.implicitHeight + 12
    radius: 8
    color: root.backgroundColor

    Text {
        id: label

        objectName: "chipText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.maximumWidth - 12)
        text: root.text
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        font: Theme.footnote
        color: root.textColor
    }
}
