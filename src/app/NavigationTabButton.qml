import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Platform

// One item of the main tab bar: the symbol above the localised title, black when unselected and
// pure blue when selected (the toolkit's plain blue, not the system blue).
TabButton {
    id: control

    /// The platform symbol name shown above the title.
    property string symbol
    /// Colour of symbol and title in the current state.
    readonly property color tint: control.checked ? Theme.pureBlue : Theme.black

    height: parent ? parent.height : implicitHeight
    padding: 0
    topPadding: 6
    bottomPadding: 4

    contentItem: Column {
        spacing: 2

        SymbolIcon {
            objectName: control.objectName + "_icon"
            anchors.horizontalCenter: parent.horizontalCenter
            name: control.symbol
            color: control.tint
            size: 25
        }
        Text {
            objectName: control.objectName + "_title"
            anchors.horizontalCenter: parent.horizontalCenter
            text: control.text
            color: control.tint
            font: Theme.systemFont(10, Font.Medium)
            elide: Text.ElideRight
        }
    }

    background: Item {}
}
