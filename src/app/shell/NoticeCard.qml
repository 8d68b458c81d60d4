import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.Platform

// A notice at the top of the window: a card saying what is wrong, the file or folder it is about, and a
// button to close it. The notice's own controller decides what it says and whether it shows.
Item {
    id: root

    /// What the user reads.
    property string message
    /// The file or folder the notice is about; the line is left out when empty.
    property string detail
    /// Names the card's parts for tests: <prefix>Message, <prefix>Detail, <prefix>Close.
    property string namePrefix

    /// The close button was pressed.
    signal closeClicked

    implicitHeight: card.implicitHeight + 8

    Rectangle {
        id: card

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 8
        implicitHeight: row.implicitHeight + 24
        radius: 14
        color: Theme.secondarySystemBackground
        border.color: Theme.orange
        border.width: 1

        RowLayout {
            id: row

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 10

            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                name: "exclamationmark.triangle.fill"
                color: Theme.orange
                size: 20
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Text {
                    objectName: root.namePrefix + "Message"
                    Layout.fillWidth: true
                    text: root.message
                    font: Theme.subheadline
                    color: Theme.primary
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: root.namePrefix + "Detail"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.detail
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: Theme.secondary
                    wrapMode: Text.WrapAnywhere
                }
            }
            AbstractButton {
                objectName: root.namePrefix + "Close"
                Layout.alignment: Qt.AlignTop
                implicitWidth: 28
                implicitHeight: 28
                Accessible.name: qsTrId("notice_close")
                onClicked: root.closeClicked()

                contentItem: SymbolIcon {
                    name: "xmark"
                    color: Theme.secondary
                    size: 14
                }
            }
        }
    }
}
