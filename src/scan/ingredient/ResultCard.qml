import QtQuick
import QtQuick.Layouts
import Ostrel.Platform

// A card of the results panel when there are no chips to show: a large symbol over a bold title and a
// centred explanation.
ColumnLayout {
    id: root

    /// The platform symbol on top.
    property string symbol
    /// Its colour.
    property color symbolColor: Theme.green
    /// The bold line (already translated).
    property string title
    /// The explanation below it (already translated).
    property string detail

    spacing: 20

    Item {
        Layout.preferredHeight: 40 - root.spacing
    }

    SymbolIcon {
        Layout.alignment: Qt.AlignHCenter
        name: root.symbol
        size: 60
        color: root.symbolColor
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.spacing

        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.title
            font: Theme.withWeight(Theme.title3, Font.Bold)
            color: Theme.primary
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.detail
            font: Theme.body
            color: Theme.secondary
        }
    }

    Item {
        Layout.preferredHeight: 40 - root.spacing
    }
}
