pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Scan

// The shopping list above the history: a header with the number of saved products, then a sideways row of
// their cards, or a short note while none is saved. A card opens its product; its menu takes the product
// off the list.
Item {
    id: root

    objectName: "shoppingListSection"

    /// The saved products to show, in display order (a list of Product).
    property var savedProducts: []
    /// The shared view model: theme and verdicts.
    property ProductViewModel productViewModel
    /// The settings store the list is kept in.
    property SettingsStore settings
    /// The client the cards' pictures are loaded through.
    property OpenFoodFactsClient lookupClient
    /// The avoidance profile the cards' alerts are for (as ScanViewContentController gives it).
    property var avoidanceProfile

    /// A card was tapped.
    signal productActivated(Product product)

    readonly property alias controller: controller

    implicitHeight: box.height

    ShoppingListSectionController {
        id: controller

        savedProducts: root.savedProducts
        productViewModel: root.productViewModel
        settings: root.settings
        avoidanceProfile: root.avoidanceProfile
    }

    Rectangle {
        id: box

        // On a wide window as wide as the history's cards under it, centred.
        width: Math.min(parent.width - 2 * Theme.padding, Theme.readingWidth)
        x: Math.round((parent.width - width) / 2)
        height: content.implicitHeight + 28
        radius: 18
        color: Theme.withOpacity(Theme.secondarySystemBackground, controller.backgroundOpacity)
        clip: true

        Column {
            id: content

            y: 14
            width: parent.width
            spacing: 12

            // Header: symbol, title and subtitle, count.
            Item {
                width: parent.width
                height: Math.max(headerSymbol.height, headerTexts.implicitHeight, countBadge.height)

                SymbolIcon {
                    id: headerSymbol

                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    name: "bookmark.fill"
                    color: Theme.yellow
                    size: 18
                }
                Column {
                    id: headerTexts

                    anchors.left: headerSymbol.right
                    anchors.leftMargin: 10
                    anchors.right: countBadge.left
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Text {
                        width: parent.width
                        text: qsTrId("shopping_list")
                        wrapMode: Text.Wrap
                        font: Theme.headline
                        color: Theme.primary
                    }
                    Text {
                        width: parent.width
                        text: qsTrId("shopping_list_subtitle")
                        wrapMode: Text.Wrap
                        font: Theme.caption
                        color: Theme.secondary
                    }
                }
                Rectangle {
                    id: countBadge

                    objectName: "shoppingListCount"
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: countText.implicitWidth + 18
                    height: countText.implicitHeight + 10
                    radius: height / 2
                    color: controller.countBadgeFill

                    Text {
                        id: countText

                        objectName: "shoppingListCountText"
                        anchors.centerIn: parent
                        text: controller.countText
                        font: Theme.withWeight(Theme.caption, Font.Bold)
                        color: controller.countTextColor
                    }
                }
            }

            // The cards, all made at once: a shopping list is short.
            Flickable {
                objectName: "shoppingListCards"
                visible: controller.count > 0
                width: parent.width
                height: visible ? cardRow.implicitHeight + 2 : 0
                contentWidth: cardRow.implicitWidth + 32
                contentHeight: cardRow.implicitHeight
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds

                Row {
                    id: cardRow

                    x: 16
                    spacing: 12

                    Repeater {
                        model: controller.cards

                        ShoppingListCard {
                            id: card

                            // Centred on the tallest card.
                            y: (cardRow.height - height) / 2
                            cardWidth: controller.cardWidth(root.width)
                            lookupClient: root.lookupClient
                            onActivated: root.productActivated(card.product)
                            onMenuRequested: cardMenu.openFor(card.product)
                        }
                    }
                }
            }

            // The note while nothing is saved.
            Rectangle {
                objectName: "shoppingListEmpty"
                visible: controller.count === 0
                x: 16
                width: parent.width - 32
                height: visible ? emptyNote.implicitHeight + 24 : 0
                radius: 12
                color: Theme.withOpacity(Theme.systemBackground, 0.92)

                Row {
                    id: emptyNote

                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 10

                    SymbolIcon {
                        id: emptySymbol

                        name: "bookmark"
                        color: Theme.secondary
                        size: 15
                    }
                    Text {
                        width: parent.width - emptySymbol.width - parent.spacing
                        text: qsTrId("shopping_list_empty")
                        wrapMode: Text.Wrap
                        font: Theme.caption
                        color: Theme.secondary
                    }
                }
            }
        }
    }

    // It keeps the product of the card it opened for.
    FittedMenu {
        id: cardMenu

        property Product product

        function openFor(product: Product) {
            cardMenu.product = product;
            cardMenu.popup();
        }

        objectName: "shoppingListCardMenu"

        MenuItem {
            objectName: "removeFromShoppingListItem"
            text: qsTrId("remove_from_shopping_list")
            icon.source: Icons.source("bookmark.slash")
            // Destructive: red, deepened to read on the item's fill even while pressed.
            palette.windowText: Theme.readableOn(Theme.red, cardMenu.palette.midlight)
            onTriggered: controller.removeProduct(cardMenu.product)
        }
    }
}
