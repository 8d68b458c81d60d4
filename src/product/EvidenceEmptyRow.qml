import QtQuick
import QtQuick.Layouts
import Ostrel.Platform

// A one-line placeholder: a symbol and a short text saying there is nothing to list.
RowLayout {
    id: root

    /// The symbol's platform name.
    property string icon
    /// The text, already in the user's language.
    property string title
    /// Colour of the symbol.
    property color color: Theme.secondary

    spacing: 8

    SymbolIcon {
        objectName: "emptyRowIcon"
        Layout.alignment: Qt.AlignVCenter
        name: root.icon
        color: root.color
        size: 17
    }
    Text {
        objectName: "emptyRowTitle"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.caption
        color: Theme.secondary
    }
}
