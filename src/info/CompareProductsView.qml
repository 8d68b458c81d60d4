import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product
import Ostrel.Info

// The compare tab: every product of the history as a round tile in two columns, newest first; a tap on a
// picture picks or unpicks it, and a pick that leaves two picked opens the comparison. While two are picked
// a "compare" link under the grid opens their nutrient badges; when the grid is too long for that link to
// show where the tab opens, the link also stands above the grid. Without any history an invitation to scan
// takes the place of the grid. Every rule lives in the controller.
Item {
    id: root

    objectName: "compareProductsView"

    /// The shared view model; the application's by default.
    property ProductViewModel productViewModel: ScreenServices.productViewModel
    /// The settings store; the application's by default.
    property SettingsStore settings: ScreenServices.settings
    /// The client the tiles' pictures are loaded through; the application's by default.
    property OpenFoodFactsClient lookupClient: ScreenServices.lookupClient
    /// Space kept free under the content (the host's tab bar), in points.
    property real bottomMargin: 0

    readonly property alias controller: controller

    /// The empty state's button asks for the scan tab; the host shows it.
    signal scanRequested

    /// Pushes the comparison of the two picked products on this tab's stack.
    function openComparison() {
        if (root.StackView.view)
            root.StackView.view.push(comparisonPage, {
                productViewModel: root.productViewModel,
                bottomMargin: root.bottomMargin
            });
    }
    /// Pushes the badge page of the two picked products on this tab's stack.
    function openBadges() {
        if (root.StackView.view)
            root.StackView.view.push(badgesPage, {
                productViewModel: root.productViewModel,
                controller: controller,
                bottomMargin: root.bottomMargin
            });
    }

    CompareProductsController {
        id: controller

        productViewModel: root.productViewModel
        onComparisonRequested: root.openComparison()
        onScanRequested: root.scanRequested()
    }

    Component {
        id: comparisonPage

        ProductComparisonDetailView {}
    }
    Component {
        id: badgesPage

        ComparisonBadgesView {}
    }

    ThemeGradient {
        anchors.fill: parent
        productViewModel: root.productViewModel
    }

    // A history of thousands of products puts the link under the grid thousands of rows down, out of any
    // practical reach: while the grid overflows the tab, the link is also here, above it and never scrolled
    // away. A grid that fits shows its own link where the tab opens, so this one stays hidden and the link is
    // not drawn twice. The test is against the whole tab, not the grid's own height, which this bar takes from.
    Item {
        id: topLinkBar

        readonly property bool gridOverflows: grid.contentHeight + grid.topMargin + grid.bottomMargin > root.height

        objectName: "compareTopLinkBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        visible: !controller.isEmpty && controller.showsCompareLink && gridOverflows
        height: visible ? topLink.implicitHeight + Theme.spacing : 0

        CompareLink {
            id: topLink

            objectName: "compareTopLink"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            textColor: controller.textColor
            onClicked: root.openBadges()
        }
    }

    CompareGrid {
        id: grid

        objectName: "compareGrid"
        anchors.top: topLinkBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !controller.isEmpty
        controller: controller
        lookupClient: root.lookupClient
        model: controller.tiles
        topMargin: Theme.padding
        bottomMargin: root.bottomMargin + Theme.padding
        leftMargin: Math.max(Theme.padding, Math.round((width - Theme.readingWidth) / 2))
        rightMargin: leftMargin
        cellWidth: Math.floor(Math.max(20, width - leftMargin - rightMargin) / 2)
        // Picture, spacing, two lines of name, and the row spacing.
        cellHeight: 100 + Theme.spacing + 2 * Math.ceil(Theme.body.pixelSize * 1.3) + 20
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        onBadgesRequested: root.openBadges()

        ScrollBar.vertical: ScrollBar {}

        delegate: ProductTile {
            id: tile

            readonly property CompareGrid view: GridView.view as CompareGrid

            width: tile.view.cellWidth
            textColor: tile.view.controller.textColor
            lookupClient: tile.view.lookupClient
            onToggled: tile.view.controller.toggleSelection(tile.product)
        }

        // Qt 6.4 cannot make the header or footer of a view in a file with bound component behaviour (the
        // footer's component is "not ready"), so this file goes without that pragma and the footer reaches
        // the grid through its attached property.
        footer: Item {
            id: footer

            readonly property CompareGrid view: GridView.view as CompareGrid

            width: footer.view.width - footer.view.leftMargin - footer.view.rightMargin
            height: footer.view.controller.showsCompareLink ? link.implicitHeight + 20 : 0

            CompareLink {
                id: link

                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                visible: footer.view.controller.showsCompareLink
                textColor: footer.view.controller.textColor
                onClicked: footer.view.badgesRequested()
            }
        }
    }

    Flickable {
        id: emptyState

        objectName: "compareEmptyState"
        anchors.fill: parent
        visible: controller.isEmpty
        contentWidth: width
        contentHeight: emptyColumn.implicitHeight + 2 * Theme.padding + root.bottomMargin
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: emptyColumn

            x: Theme.padding
            y: Theme.padding
            width: emptyState.width - 2 * Theme.padding
            spacing: 20

            Image {
                objectName: "emptyBoxImage"
                Layout.fillWidth: true
                Layout.preferredHeight: width * 0.75
                source: "images/empty-box.svg"
                sourceSize.width: 2 * width
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
            Text {
                objectName: "emptyTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTrId("empty-list")
                font: Theme.withWeight(Theme.title, Font.Bold)
                color: controller.textColor
            }
            AbstractButton {
                objectName: "scanGetStartedButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: emptyColumn.width
                padding: Theme.padding
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                Accessible.name: qsTrId("scan_get_started")
                onClicked: controller.startScanning()

                background: Rectangle {
                    radius: 10
                    color: Theme.blueFill
                }
                contentItem: RowLayout {
                    spacing: Theme.spacing

                    SymbolIcon {
                        name: "barcode.viewfinder"
                        color: Theme.white
                        size: 22
                    }
                    Text {
                        objectName: "scanGetStartedText"
                        Layout.fillWidth: true
                        text: qsTrId("scan_get_started")
                        wrapMode: Text.Wrap
                        font: Theme.body
                        color: Theme.white
                    }
                }
            }
            CompareLink {
                Layout.alignment: Qt.AlignHCenter
                visible: controller.showsCompareLink
                textColor: controller.textColor
                onClicked: root.openBadges()
            }
        }
    }
}
