import QtQuick
import Ostrel.Platform

// One category chip: the category's text, verbatim, in black on its palette colour, on one line: a chip given
// less than its text's width cuts the text at its end rather than break a word.
Rectangle {
    id: root

    /// The chip's text, shown as it stands (a leading blank included).
    property string category
    /// The chip's fill: the category's palette colour on the current theme.
    property alias fill: root.color

    implicitWidth: Math.ceil(label.implicitWidth) // layouts round to whole points
    implicitHeight: label.implicitHeight
    radius: 8

    Text {
        id: label

        objectName: "categoryText"
        anchors.fill: parent
        padding: 6
        text: root.category
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: Theme.footnote.pixelSize
        color: Theme.black
    }
}
