import QtQuick
import QtQuick.Layouts
import Ostrel.Platform

// One fact of the about section: a grey symbol in a 30-point column, the label, and the value at the trailing
// edge. The value is shown as it is (it is configuration or a version, never a key).
RowLayout {
    id: root

    /// The platform symbol name drawn at the leading edge.
    property string icon
    /// The label, already localised.
    property string label
    /// The value, shown as it is.
    property string value

    spacing: Theme.spacing

    Item {
        Layout.preferredWidth: 30
        Layout.preferredHeight: 22
        Layout.alignment: Qt.AlignVCenter

        SymbolIcon {
            anchors.centerIn: parent
            name: root.icon
            color: Theme.gray
            size: 20
        }
    }
    Text {
        objectName: "infoRowLabel"
        Layout.alignment: Qt.AlignVCenter
        text: root.label
        font: Theme.body
        color: Theme.primary
    }
    // The value takes the rest of the row and is cut in the middle only when even that is too short.
    Text {
        objectName: "infoRowValue"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        text: root.value
        textFormat: Text.PlainText
        elide: Text.ElideMiddle
        horizontalAlignment: Text.AlignRight
        font: Theme.body
        color: Theme.secondary
    }
}
