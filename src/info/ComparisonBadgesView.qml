pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product
import Ostrel.Info

// The badge page of the two picked products, opened from the compare tab's "compare" link: for each, its
// name and its good and bad nutrient badges with its non-vegan additives; a button clears the picks.
Item {
    id: root

    objectName: "comparisonBadgesView"

    /// The shared view model, handed over by the compare tab that pushes this screen.
    property ProductViewModel productViewModel
    /// Space kept free under the content (the host's tab bar), in points.
    property real bottomMargin: 0
    /// The compare tab's controller: the picks and their badge maps, and clearing the picks.
    property CompareProductsController controller

    readonly property var cards: controller ? controller.badgeCards : []
    readonly property color textColor: controller ? controller.textColor : Theme.black

    ThemeGradient {
        anchors.fill: parent
        productViewModel: root.productViewModel
    }

    BackBar {
        id: bar

        anchors.left: parent.left
        anchors.right: parent.right
        page: root
        color: root.textColor
    }

    component BadgeColumn: ColumnLayout {
        id: badgeColumn

        property var card
        property ProductViewModel productViewModel
        property color textColor

        spacing: Theme.spacing

        Text {
            objectName: "badgeProductName"
            Layout.fillWidth: true
            Layout.topMargin: Theme.padding
            horizontalAlignment: Text.AlignHCenter
            text: badgeColumn.card.nameIsPlaceholder ? qsTrId("unknown_product") : badgeColumn.card.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.headline
            color: badgeColumn.textColor
        }
        PosNegNutrimentsView {
            Layout.fillWidth: true
            productViewModel: badgeColumn.productViewModel
            product: badgeColumn.card.product
            positiveNutriments: badgeColumn.card.positive
            negativeNutriments: badgeColumn.card.negative
            valuesStated: badgeColumn.card.valuesStated
        }
    }

    Flickable {
        id: scroll

        objectName: "badgesScroll"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: content.implicitHeight + 2 * Theme.padding + root.bottomMargin
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content

            // A page pushed on a stack is made before it has its size; lay out for the window until then.
            readonly property real room: scroll.width > 0 ? scroll.width : Math.max(root.Window.width, 320)

            objectName: "badgesContent"
            // On a wide window the badges keep to the reading width, centred, as the compare grid does.
            width: Math.min(room - 2 * Theme.padding, Theme.readingWidth)
            x: Math.round((room - width) / 2)
            spacing: Theme.spacing

            Repeater {
                model: root.cards.slice(0, 1)

                BadgeColumn {
                    required property var modelData

                    objectName: "badgeCard_0"
                    Layout.fillWidth: true
                    card: modelData
                    productViewModel: root.productViewModel
                    textColor: root.textColor
                }
            }
            Rectangle {
                objectName: "badgeDivider"
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacing
                Layout.bottomMargin: Theme.spacing
                implicitHeight: 1
                color: Theme.separator
            }
            Repeater {
                model: root.cards.slice(1, 2)

                BadgeColumn {
                    required property var modelData

                    objectName: "badgeCard_1"
                    Layout.fillWidth: true
                    card: modelData
                    productViewModel: root.productViewModel
                    textColor: root.textColor
                }
            }
            AbstractButton {
                objectName: "clearSelectionButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.margins: Theme.padding
                padding: Theme.padding
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                Accessible.name: qsTrId("clear_selection")
                onClicked: root.controller.clearSelection()
                background: Rectangle {
                    radius: 8
                    color: Theme.redFill
                }
                contentItem: Text {
                    text: qsTrId("clear_selection")
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: Theme.body
                    color: Theme.white
                }
            }
        }
    }
}
