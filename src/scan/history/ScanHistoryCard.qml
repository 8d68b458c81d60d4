import QtQuick
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product

// One history entry as a card: the product's picture, name and brand, the verdict chip and, when the
// product is on the shopping list, a bookmark. A tap opens the product; a right click or a long press asks
// for the card's menu. The row data come from ScanHistoryModel.
Item {
    id: root

    required property ScannedProduct entry
    required property Product product
    required property string name
    required property bool nameIsPlaceholder
    required property string brand
    required property bool brandIsPlaceholder
    required property string chipKey
    required property string chipSymbol
    required property color chipFill
    required property color chipLabelColor
    required property bool saved
    required property string imageSource
    required property url imageUrl

    /// Opacity of the card's white fill (0 to 1), by theme.
    property real fillOpacity: 0.9
    /// The client the picture is loaded through when none is stored; null loads none.
    property OpenFoodFactsClient lookupClient

    /// The card was tapped.
    signal activated
    /// A right click or a long press asked for the card's menu.
    signal menuRequested

    objectName: "historyCard"
    implicitHeight: card.height
    Accessible.role: Accessible.Button
    Accessible.name: nameText.text

    // A card that faded out on its removal, or arrived during one, comes back fully shown.
    ListView.onReused: {
        removal.stop();
        root.opacity = 1;
        root.scale = 1;
        storedPicture.failed = false;
    }

    // A deleted card fades out in place while the list still holds it, and only then leaves, the cards below
    // sliding up. A view's remove transition instead runs on a card the list has already let go of, and when
    // the list lays itself out meanwhile (the shopping list above shrinking as a bookmarked card goes) that
    // card can be left behind, drawn over the card that took its place, until the list scrolls.
    ListView.onRemove: removal.start()

    SequentialAnimation {
        id: removal

        PropertyAction {
            target: root
            property: "ListView.delayRemove"
            value: true
        }
        NumberAnimation {
            target: root
            property: "opacity"
            to: 0
            duration: 350
            easing.type: Easing.InOutQuad
        }
        PropertyAction {
            target: root
            property: "ListView.delayRemove"
            value: false
        }
    }

    CardShadow {
        anchors.fill: card
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        cornerRadius: card.radius
        shadowRadius: 5
        shadowOpacity: 0.1
    }

    Rectangle {
        id: card

        objectName: "historyCardFrame"
        // On a wide window the name and the verdict chip stay within a glance, centred.
        width: Math.min(parent.width - 2 * Theme.padding, Theme.readingWidth)
        x: Math.round((parent.width - width) / 2)
        height: Math.max(picture.height, texts.implicitHeight, trailing.implicitHeight) + 2 * Theme.padding
        radius: 15
        color: Qt.rgba(1, 1, 1, root.fillOpacity)
        border.width: 1
        border.color: Theme.withOpacity(Theme.gray, 0.2)

        Rectangle {
            id: picture

            objectName: "cardPicture"
            x: Theme.padding
            anchors.verticalCenter: parent.verticalCenter
            width: 60
            height: 60
            radius: 10
            color: Theme.systemGray5
            clip: true

            readonly property bool showsPicture: storedPicture.visible && storedPicture.status === Image.Ready
                || remotePicture.visible

            Image {
                id: storedPicture

                property bool failed: false

                objectName: "storedPicture"
                anchors.fill: parent
                visible: root.imageSource.length > 0 && !failed
                source: visible ? root.imageSource : ""
                asynchronous: true
                sourceSize.width: 120
                sourceSize.height: 120
                fillMode: Image.PreserveAspectCrop
                onStatusChanged: {
                    if (status === Image.Error)
                        failed = true;
                }
            }

            // Only a card without a stored picture that reads fetches one; without an address it loads nothing.
            RemotePicture {
                id: remotePicture

                objectName: "remotePicture"
                anchors.fill: parent
                visible: status === RemotePicture.Ready
                source: storedPicture.visible ? "" : root.imageUrl
                lookupClient: root.lookupClient
                cornerRadius: 10
                maximumSize: Qt.size(60, 60)
            }

            SymbolIcon {
                objectName: "picturePlaceholder"
                anchors.fill: parent
                anchors.margins: 8
                visible: !picture.showsPicture
                name: "photo"
                color: Theme.gray
                size: 44
            }
        }

        Column {
            id: texts

            anchors.left: picture.right
            anchors.leftMargin: 16
            anchors.right: trailing.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Text {
                id: nameText

                objectName: "cardName"
                width: parent.width
                text: root.nameIsPlaceholder ? qsTrId("anonymous_product_name") : root.name
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font: Theme.withWeight(Theme.body, Font.DemiBold)
                color: Theme.black
            }
            Text {
                objectName: "cardBrand"
                width: parent.width
                text: root.brandIsPlaceholder ? qsTrId("unknown_brand") : root.brand
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font: Theme.caption
                // The platform's dark gray (a third of white), darker than the secondary label colour.
                color: "#555555"
            }
        }

        Column {
            id: trailing

            anchors.right: parent.right
            anchors.rightMargin: Theme.padding
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Rectangle {
                id: chip

                objectName: "verdictChip"
                anchors.right: parent.right
                // A long status name never takes more than about half of the card.
                width: Math.min(chipIcon.width + chipContent.spacing + chipText.implicitWidth, card.width * 0.42) + 12
                height: chipContent.implicitHeight + 12
                radius: height / 2
                color: root.chipFill

                Row {
                    id: chipContent

                    x: 6
                    y: 6
                    spacing: 4

                    SymbolIcon {
                        id: chipIcon

                        anchors.verticalCenter: parent.verticalCenter
                        name: root.chipSymbol
                        // The chip's colour itself reads at only 1.9:1 (green) to 2.7:1 (red) on its wash.
                        color: root.chipLabelColor
                        size: 13
                    }
                    Text {
                        id: chipText

                        objectName: "verdictChipText"
                        anchors.verticalCenter: parent.verticalCenter
                        width: chip.width - 12 - chipIcon.width - chipContent.spacing
                        text: qsTrId(root.chipKey)
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font: Theme.caption
                        color: root.chipLabelColor
                    }
                }
            }

            SymbolIcon {
                objectName: "savedBadge"
                anchors.right: parent.right
                visible: root.saved
                name: "bookmark.fill"
                color: Theme.yellow
                size: 14
                Accessible.name: qsTrId("saved_product")
            }
        }
    }

    TapHandler {
        objectName: "cardTap"
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: root.activated()
        onLongPressed: root.menuRequested()
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: root.menuRequested()
    }
}
