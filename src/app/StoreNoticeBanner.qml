import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.App
import Ostrel.Data
import Ostrel.Platform

// The window's word on a history that cannot be kept: a card at the top, above every screen, saying what is
// wrong and naming the file, with a button to close it. It shows only while the notice has a message.
Item {
    id: root

    objectName: "storeNoticeBanner"

    /// The notice the banner shows; the application's store by default.
    readonly property alias notice: notice

    visible: notice.shown
    implicitHeight: card.implicitHeight + 16

    StoreNotice {
        id: notice

        problem: Services.storeProblem
        filePath: Services.storeFilePath
        productViewModel: Services.productViewModel
    }

    Rectangle {
        id: card

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        implicitHeight: column.implicitHeight + 24
        radius: 14
        color: Theme.secondarySystemBackground
        border.color: Theme.orange
        border.width: 1

        RowLayout {
            id: column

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
                    objectName: "storeNoticeMessage"
                    Layout.fillWidth: true
                    text: notice.message
                    font: Theme.subheadline
                    color: Theme.primary
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "storeNoticeDetail"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: notice.detail
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: Theme.secondary
                    wrapMode: Text.WrapAnywhere
                }
            }
            AbstractButton {
                objectName: "storeNoticeClose"
                Layout.alignment: Qt.AlignTop
                implicitWidth: 28
                implicitHeight: 28
                Accessible.name: qsTrId("store_notice_close")
                onClicked: notice.dismiss()

                contentItem: SymbolIcon {
                    name: "xmark"
                    color: Theme.secondary
                    size: 14
                }
            }
        }
    }
}
