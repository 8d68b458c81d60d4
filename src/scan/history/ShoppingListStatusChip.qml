import QtQuick
import Ostrel.Platform

// A chip of a shopping-list card: its symbol and text in a deep shade of its colour on a light tint of it.
// The text is shown as given and shrinks to three quarters of its size before it is cut.
Rectangle {
    id: root

    /// Shown as given.
    property string text
    /// The platform's symbol name.
    property string systemImage
    /// The chip's colour.
    property color tint: Theme.gray
    /// The fill behind symbol and text: a light wash of the chip's colour (the card's model gives it).
    property color fill: Theme.withOpacity(root.tint, 0.12)
    /// Colour of the symbol and the text: the chip's colour in a shade that reads on the fill (the card's model
    /// gives it; the colour itself reads at only 2:1 on its wash).
    property color labelColor: root.tint
    /// The widest the chip may be, in points.
    property real maximumWidth: 1000

    implicitWidth: Math.min(icon.width + 4 + label.implicitWidth, root.maximumWidth - 16) + 16
    implicitHeight: Math.max(icon.height, label.implicitHeight) + 10
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: root.fill

    SymbolIcon {
        id: icon

        x: 8
        anchors.verticalCenter: parent.verticalCenter
        name: root.systemImage
        color: root.labelColor
        size: 11
    }
    Text {
        id: label

        objectName: "chipText"
        anchors.left: icon.right
        anchors.leftMargin: 4
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.floor(Theme.caption2.pixelSize * 0.75)
        font: Theme.withWeight(Theme.caption2, Font.DemiBold)
        color: root.labelColor
    }
}
