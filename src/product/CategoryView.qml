import QtQuick
import Ostrel.Platform

// One category chip: the category's text, verbatim, in black on its palette colour.
Rectangle {
    id: root

    /// The chip's text, shown as it stands (a leading blank included).
    property string category
    /// The chip's fill: the category's palette colour on the current theme.
    property alias fill: root.color

    // The width of the text on one line: the label's own implicit width follows its wrapping.
    implicitWidth: Math.ceil(oneLine.implicitWidth) // layouts round to whole points
    implicitHeight: label.implicitHeight
    radius: 8

    Text {
        id: oneLine

        visible: false
        padding: label.padding
        text: root.category
        textFormat: Text.PlainText
        font: label.font
    }

    Text {
        id: label

        objectName: "categoryText"
        anchors.fill: parent
        padding: 6
        text: root.category
        textFormat: Text.PlainText
        // Only when the chip is given less than its text's width.
        wrapMode: Text.Wrap
        font.pixelSize: Theme.footnote.pixelSize
        color: Theme.black
    }
}
