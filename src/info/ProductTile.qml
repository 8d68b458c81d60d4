import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product
import Ostrel.Info

// One product of the compare grid: its picture in a white-ringed circle, blurred under a green check mark
// while the product is picked, and its name. A tap on the picture asks to pick or unpick the product.
Item {
    id: root

    required property int index
    required property Product product
    required property string name
    required property bool nameIsPlaceholder
    required property url imageUrl
    required property bool picked

    /// Colour of the name (and of the stand-in symbol).
    property color textColor: Theme.black
    /// The client the picture is loaded through; null loads none.
    property OpenFoodFactsClient lookupClient

    /// The picture was tapped.
    signal toggled

    objectName: "productTile_" + index
    implicitWidth: 100
    implicitHeight: content.implicitHeight

    Column {
        id: content

        anchors.horizontalCenter: parent.horizontalCenter
        width: root.width
        spacing: Theme.spacing

        Item {
            id: frame

            objectName: "tilePicture"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 100

            // A faint disc, so a tile without a picture still reads as one on every theme.
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Theme.withOpacity(Theme.gray, 0.2)
            }
            // Downloads and decodes the picture; the tile draws it itself, round and maybe blurred.
            RemotePicture {
                id: picture

                objectName: "tileRemotePicture"
                anchors.fill: parent
                visible: false
                source: root.imageUrl
                lookupClient: root.lookupClient
                // Decoded large enough that the picture still fills the circle when it is not square.
                maximumSize: Qt.size(200, 200)
            }
            TilePicture {
                anchors.fill: parent
                picture: picture
                blurRadius: root.picked ? 3 : 0
            }
            BusyIndicator {
                anchors.centerIn: parent
                width: 32
                height: 32
                running: picture.status === RemotePicture.Loading
                visible: running
            }
            SymbolIcon {
                objectName: "tilePhotoSymbol"
                anchors.centerIn: parent
                visible: picture.status === RemotePicture.Error || picture.status === RemotePicture.Null
                name: "photo"
                color: root.textColor
                size: 22
            }
            // The white ring, inside the circle's edge.
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.color: Theme.white
                border.width: 2
            }
            SymbolIcon {
                objectName: "tileCheckmark"
                anchors.centerIn: parent
                name: "checkmark.circle.fill"
                color: Theme.green
                size: Theme.largeTitle.pixelSize
                opacity: root.picked ? 1 : 0
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.toggled()
            }
        }

        Text {
            objectName: "tileName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.nameIsPlaceholder ? qsTrId("unknown_product") : root.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.body
            color: root.textColor
        }
    }
}
