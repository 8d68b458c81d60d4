import QtQuick
import QtQuick.Layouts
import Ostrel.Platform

// The label of one avoidance switch: a coloured symbol, then the title and under it the explanation, which
// wraps over as many lines as it needs.
RowLayout {
    id: root

    /// The platform symbol name.
    property string icon
    /// Localisation key of the title.
    property string titleKey
    /// Localisation key of the explanation.
    property string subtitleKey
    /// Colour of the symbol.
    property color color: Theme.primary

    spacing: 12

    Item {
        Layout.preferredWidth: 24
        Layout.preferredHeight: 24
        Layout.alignment: Qt.AlignTop

        SymbolIcon {
            anchors.centerIn: parent
            name: root.icon
            color: root.color
            size: 20
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        spacing: 3

        Text {
            objectName: "preferenceTitle"
            Layout.fillWidth: true
            text: qsTrId(root.titleKey)
            wrapMode: Text.Wrap
            font: Theme.body
            color: Theme.primary
        }
        Text {
            objectName: "preferenceSubtitle"
            Layout.fillWidth: true
            text: qsTrId(root.subtitleKey)
            wrapMode: Text.Wrap
            font: Theme.caption
            color: Theme.secondary
        }
    }
}
