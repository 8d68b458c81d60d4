import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Scan

// The scan tab's scrolling content: the shopping list and then one card per history entry, newest first,
// or the invitation to a first scan while the history is empty. Cards are made only as they scroll into
// view; every rule lives in the controller.
Item {
    id: root

    objectName: "scanViewContent"

    /// The shared view model, handed down by the page.
    property ProductViewModel productViewModel: null
    /// The settings store, handed down by the page.
    property SettingsStore settings: null
    /// The client the cards' pictures are loaded through, handed down by the page.
    property OpenFoodFactsClient lookupClient: null
    /// Space kept free under the last card (the host's tab bar), in points.
    property real bottomMargin: 0
    /// Whether a lookup is under way under the page's loading overlay, handed down by the page.
    property bool lookupPending: false

    /// A history card or a shopping-list card was tapped.
    signal productActivated(Product product)

    readonly property alias controller: contentController

    ScanViewContentController {
        id: contentController

        productViewModel: root.productViewModel
        settings: root.settings
        lookupPending: root.lookupPending
    }

    ScanHistoryListView {
        id: list

        objectName: "historyList"
        controller: contentController
        productViewModel: root.productViewModel
        settings: root.settings
        lookupClient: root.lookupClient
        anchors.fill: parent
        visible: !contentController.isEmpty
        model: contentController.historyModel
        spacing: 16
        bottomMargin: root.bottomMargin + Theme.padding
        boundsBehavior: Flickable.StopAtBounds
        // Scrolling fast through thousands of cards reuses the ones that leave the view instead of making
        // new ones.
        reuseItems: true

        // The header is laid out after the list has placed itself and grows then (and again when a product is
        // saved); growing, it would push its own top out of view. Until the user scrolls, the list stays at
        // its beginning.
        property bool atBeginning: true

        onMovementStarted: atBeginning = false
        onMovementEnded: atBeginning = atYBeginning
        onOriginYChanged: {
            if (atBeginning)
                contentY = originY;
        }

        ScrollBar.vertical: ScrollBar {}

        // The default padding above the section, the stack's spacing below it.
        header: Item {
            id: header

            width: ListView.view.width
            height: section.implicitHeight + Theme.padding + 16

            readonly property ScanHistoryListView view: ListView.view as ScanHistoryListView

            ShoppingListSection {
                id: section

                y: Theme.padding
                width: parent.width
                savedProducts: header.view.controller.shoppingListProducts
                productViewModel: header.view.productViewModel
                settings: header.view.settings
                lookupClient: header.view.lookupClient
                avoidanceProfile: header.view.controller.avoidanceProfile
                onProductActivated: product => header.view.productActivated(product)
            }
        }

        delegate: ScanHistoryCard {
            id: card

            readonly property ScanHistoryListView view: ListView.view as ScanHistoryListView

            width: card.view.width
            fillOpacity: card.view.controller.cardFillOpacity
            lookupClient: card.view.lookupClient
            onActivated: card.view.productActivated(card.product)
            onMenuRequested: card.view.menuRequested(card)
        }

        onProductActivated: product => root.productActivated(product)
        onMenuRequested: card => cardMenu.openFor(card)

        add: Transition {
            NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: 350
                easing.type: Easing.InOutQuad
            }
            NumberAnimation {
                property: "scale"
                from: 0.5
                to: 1
                duration: 350
                easing.type: Easing.InOutQuad
            }
        }
        // A removed card fades out by itself (ScanHistoryCard), while the list still holds it.
        displaced: Transition {
            NumberAnimation {
                properties: "x,y"
                duration: 350
                easing.type: Easing.InOutQuad
            }
            // A card displaced in the middle of its own arrival ends fully shown.
            NumberAnimation {
                properties: "opacity,scale"
                to: 1
                duration: 350
            }
        }
    }

    // One menu for every card. It keeps what the card showed when it opened: a card scrolled away meanwhile is
    // reused for another entry.
    FittedMenu {
        id: cardMenu

        property ScannedProduct entry
        property Product product
        property bool saved

        function openFor(card: ScanHistoryCard) {
            cardMenu.entry = card.entry;
            cardMenu.product = card.product;
            cardMenu.saved = card.saved;
            cardMenu.popup();
        }

        objectName: "historyCardMenu"

        MenuItem {
            objectName: "toggleSavedItem"
            text: cardMenu.saved ? qsTrId("remove_from_shopping_list") : qsTrId("add_to_shopping_list")
            icon.source: Icons.source(cardMenu.saved ? "bookmark.slash" : "bookmark")
            onTriggered: contentController.toggleSaved(cardMenu.product)
        }
        MenuItem {
            objectName: "deleteItem"
            text: qsTrId("delete_product")
            icon.source: Icons.source("trash")
            // Destructive: red, deepened to read on the item's fill even while pressed.
            palette.windowText: Theme.readableOn(Theme.red, cardMenu.palette.midlight)
            onTriggered: contentController.deleteEntry(cardMenu.entry)
        }
    }

    // The invitation to a first scan, while there is no history at all and no lookup under way. It fades as
    // the loading overlay does, so one gives way to the other.
    Column {
        objectName: "emptyState"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.padding, Theme.readingWidth)
        opacity: contentController.showingEmptyState ? 1 : 0
        visible: opacity > 0
        spacing: 20

        Behavior on opacity {
            EaseMotion {
                seconds: 0.3
            }
        }

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "magnifyingglass"
            color: Theme.gray
            size: 60
        }
        Text {
            objectName: "emptyTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTrId("empty-list")
            font: Theme.withWeight(Theme.title, Font.Bold)
            color: contentController.textColor
        }
        Text {
            objectName: "emptySubtitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTrId("scan_get_started")
            font: Theme.subheadline
            // Not the platform's gray, which vanishes on the coloured themes.
            color: root.productViewModel ? root.productViewModel.secondaryTextColor : Theme.gray
        }
    }
}
