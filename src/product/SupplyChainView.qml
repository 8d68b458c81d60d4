pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product

// The supply-chain card: where the product is made, bought and sold, as labelled values over a small
// timeline of the steps, on an indigo card rounded by 25.
Item {
    id: root

    /// The shared view model (the theme's text colour).
    property ProductViewModel productViewModel
    /// The product's manufacturing places, as stored.
    property string manufacturingPlaces
    /// The product's purchase places, as stored.
    property string purchasePlaces
    /// The product's stores, as stored.
    property string stores

    readonly property alias controller: controller

    implicitWidth: card.implicitWidth + 2 * Theme.padding
    implicitHeight: card.implicitHeight + 2 * Theme.padding

    SupplyChainController {
        id: controller

        productViewModel: root.productViewModel
        manufacturingPlaces: root.manufacturingPlaces
        purchasePlaces: root.purchasePlaces
        stores: root.stores
    }

    Item {
        id: card

        anchors.fill: parent
        anchors.margins: Theme.padding
        implicitWidth: content.implicitWidth + 2 * Theme.padding
        implicitHeight: content.implicitHeight + 2 * Theme.padding

        CardShadow {
            anchors.fill: parent
            cornerRadius: 25
            shadowRadius: 10
            shadowOpacity: 0.33
        }
        Rectangle {
            anchors.fill: parent
            radius: 25
            color: Theme.indigo
        }

        ColumnLayout {
            id: content

            anchors.fill: parent
            anchors.margins: Theme.padding
            spacing: 20

            Text {
                objectName: "supplyChainHeading"
                Layout.topMargin: Theme.padding
                Layout.fillWidth: true
                text: qsTrId("supply_chain")
                wrapMode: Text.Wrap
                font: Theme.withWeight(Theme.title2, Font.Bold)
                color: controller.textColor
            }

            Repeater {
                model: controller.steps

                SupplyChainItem {
                    required property var modelData

                    objectName: "supplyChainItem_" + modelData.key
                    Layout.fillWidth: true
                    title: qsTrId(modelData.titleKey)
                    value: modelData.value
                    color: modelData.color
                    textColor: controller.textColor
                }
            }

            SupplyChainTimeline {
                objectName: "supplyChainTimeline"
                Layout.fillWidth: true
                Layout.topMargin: Theme.padding
                Layout.bottomMargin: Theme.padding
                steps: controller.steps
            }
        }
    }
}
