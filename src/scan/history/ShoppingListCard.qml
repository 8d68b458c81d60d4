import QtQuick
import Ostrel.Data
import Ostrel.Platform

// A saved product in the shopping list: picture, name and brand, the verdict and alert chips, and the
// title of the first avoidance alert. The row data come from ShoppingListModel.
Rectangle {
    id: root

    required property Product product
    required property string name
    required property bool nameIsPlaceholder
    required property string brand
    required property bool brandIsPlaceholder
    required property string statusKey
    required property string statusSymbol
    required property color statusColor
    required property color statusFill
    required property color statusLabelColor
    required property string alertText
    required property string alertSymbol
    required property color alertColor
    required property color alertFill
    required property color alertLabelColor
    required property string firstAlertTitleKey
    required property string imageSource
    required property url imageUrl

    /// The card's width, in points.
    property real cardWidth: 242
    /// The client the picture is loaded through when none is stored.
    property OpenFoodFactsClient lookupClient

    /// The card was tapped.
    signal activated
    /// A right click or a long press asked for the card's menu.
    signal menuRequested

    objectName: "shoppingListCard"
    width: cardWidth
    height: column.implicitHeight + 24
    radius: 14
    color: Theme.systemBackground
    border.width: 1
    border.color: Theme.withOpacity(Theme.separator, 0.2)
    clip: true
    Accessible.role: Accessible.Button
    Accessible.name: nameText.text

    Column {
        id: column

        x: 12
        y: 12
        width: parent.width - 24
        spacing: 10

        Row {
            width: parent.width
            spacing: 10

            ShoppingListProductImage {
                id: image

                imageSource: root.imageSource
                imageUrl: root.imageUrl
                lookupClient: root.lookupClient
            }
            Column {
                width: parent.width - image.width - parent.spacing
                spacing: 4

                Text {
                    id: nameText

                    objectName: "shoppingListCardName"
                    width: parent.width
                    text: root.nameIsPlaceholder ? qsTrId("unknown_product") : root.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    // Two lines, then cut: Qt Quick's fitting modes shrink towards a single line first, so the
                    // text does not shrink before it is cut.
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.withWeight(Theme.subheadline, Font.DemiBold)
                    color: Theme.primary
                }
                Text {
                    objectName: "shoppingListCardBrand"
                    width: parent.width
                    text: root.brandIsPlaceholder ? qsTrId("unknown_brand") : root.brand
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font: Theme.caption
                    color: Theme.secondary
                }
            }
        }

        Row {
            spacing: 6

            ShoppingListStatusChip {
                objectName: "statusChip"
                text: qsTrId(root.statusKey)
                systemImage: root.statusSymbol
                tint: root.statusColor
                fill: root.statusFill
                labelColor: root.statusLabelColor
                maximumWidth: (column.width - 6) / 2
            }
            ShoppingListStatusChip {
                objectName: "alertChip"
                text: root.alertText
                systemImage: root.alertSymbol
                tint: root.alertColor
                fill: root.alertFill
                labelColor: root.alertLabelColor
                maximumWidth: (column.width - 6) / 2
            }
        }

        Text {
            objectName: "firstAlertTitle"
            visible: root.firstAlertTitleKey.length > 0
            width: parent.width
            text: visible ? qsTrId(root.firstAlertTitleKey) : ""
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.caption2
            color: Theme.secondary
        }
    }

    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: root.activated()
        onLongPressed: root.menuRequested()
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: root.menuRequested()
    }
}
