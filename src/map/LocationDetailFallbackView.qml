import QtQuick
import Ostrel.Platform

// The sheet of one place without a street-level preview (no such imagery service exists here): its name,
// its type and a button that closes the sheet. Read-only: it only asks to be closed.
Item {
    id: root

    /// The place as VeganLocation::toVariantMap gives it (name, typeName, symbol, ...).
    property var location: ({})

    /// The close button was pressed; whoever shows the sheet closes it.
    signal closeRequested()

    implicitWidth: 390
    implicitHeight: 400

    Column {
        id: stack
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        Text {
            objectName: "placeName"
            width: parent.width
            topPadding: 32
            text: root.location.name ?? ""
            textFormat: Text.PlainText
            font.pixelSize: Theme.title2.pixelSize
            font.bold: true
            color: Theme.primary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        Row {
            objectName: "placeTypeRow"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8

            SymbolIcon {
                objectName: "placeTypeSymbol"
                anchors.verticalCenter: parent.verticalCenter
                name: root.location.symbol ?? ""
                color: Theme.secondary
            }

            Text {
                objectName: "placeTypeName"
                anchors.verticalCenter: parent.verticalCenter
                text: root.location.typeName ?? ""
                textFormat: Text.PlainText
                font: Theme.body
                color: Theme.secondary
            }
        }
    }

    Rectangle {
        id: closeButton
        objectName: "closeButton"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        height: closeLabel.implicitHeight + 32
        radius: 12
        color: Theme.secondarySystemBackground

        Text {
            id: closeLabel
            anchors.centerIn: parent
            text: qsTrId("close")
            font: Theme.body
            color: Theme.blue
        }

        TapHandler {
            onTapped: root.closeRequested()
        }
    }
}
