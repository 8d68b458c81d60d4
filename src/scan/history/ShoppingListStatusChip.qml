import QtQuick
import Ostrel.Platform

// A chip of a shopping-list card: its symbol and text in its colour on a light tint of it. The text is
// shown as given and shrinks to three quarters of its size before it is cut.
Rectangle {
    id: root

    /// Shown as given.
    property string text
    /// The platform's symbol name.
    property string systemImage
    /// Colour of the symbol and the text; the tint behind them is a light wash of it.
    property color tint: Theme.gray
    /// The widest the chip may be, in points.
    property real maximumWidth: 1000

    implicitWidth: Math.min(icon.width + 4 + label.implicitWidth, root.maximumWidth - 16) + 16
    implicitHeight: Math.max(icon.height, label.implicitHeight) + 10
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: Theme.withOpacity(root.tint, 0.12)

    SymbolIcon {
        id: icon

        x: 8
        anchors.verticalCenter: parent.verticalCenter
        name: root.systemImage
        color: root.tint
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
        color: root.tint
    }
}
