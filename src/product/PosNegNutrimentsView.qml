pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product

// The nutrient summary: the positive badges as green rows, the negative ones as red rows, then the
// product's additives that are not vegan, each with the engine's explanation. The owner computes both
// badge maps from the product it hands over.
ColumnLayout {
    id: root

    /// The shared view model (the theme).
    property ProductViewModel productViewModel
    /// The positive badge map: map key to badge localisation key, empty for no badge.
    property var positiveNutriments: ({})
    /// The negative badge map.
    property var negativeNutriments: ({})
    /// The product whose non-vegan additives are listed.
    property Product product
    /// Whether the product gives nutrient values at all; without them the block claims nothing.
    property bool valuesStated: true

    readonly property alias controller: controller

    spacing: Theme.spacing

    PosNegNutrimentsController {
        id: controller

        product: root.product
        productViewModel: root.productViewModel
        positiveNutriments: root.positiveNutriments
        negativeNutriments: root.negativeNutriments
        valuesStated: root.valuesStated
    }

    component BadgeRow: Item {
        id: badgeRow

        required property var modelData
        property color tint
        property color textColor

        Layout.fillWidth: true
        implicitHeight: badgeContent.implicitHeight + 2 * Theme.padding

        BadgeCard {
            anchors.fill: parent
            tint: badgeRow.tint
        }
        RowLayout {
            id: badgeContent

            anchors.fill: parent
            anchors.margins: Theme.padding
            spacing: Theme.spacing

            Image {
                Layout.preferredWidth: 25
                Layout.preferredHeight: 25
                source: "images/" + badgeRow.modelData.key + ".svg"
                sourceSize.width: 50
                sourceSize.height: 50
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
            Text {
                objectName: "badgeText"
                Layout.fillWidth: true
                text: " " + qsTrId(badgeRow.modelData.textKey)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.body
                color: badgeRow.textColor
            }
        }
    }

    Text {
        objectName: "positiveHeading"
        Layout.topMargin: 10
        Layout.fillWidth: true
        text: qsTrId(controller.positiveHeadingKey)
        wrapMode: Text.Wrap
        font: Theme.withWeight(controller.positiveRows.length > 0 ? Theme.title : Theme.title2, Font.Bold)
        color: controller.textColor
    }
    Repeater {
        model: controller.positiveRows

        BadgeRow {
            objectName: "positiveBadge_" + modelData.key
            tint: Theme.green
            textColor: controller.positiveTextColor
        }
    }

    Text {
        objectName: "negativeHeading"
        visible: controller.negativeHeadingKey.length > 0
        Layout.topMargin: 10
        Layout.fillWidth: true
        text: visible ? qsTrId(controller.negativeHeadingKey) : ""
        wrapMode: Text.Wrap
        font: Theme.withWeight(controller.negativeRows.length > 0 ? Theme.title : Theme.title2, Font.Bold)
        color: controller.textColor
    }
    Repeater {
        model: controller.negativeRows

        BadgeRow {
            objectName: "negativeBadge_" + modelData.key
            tint: Theme.red
            textColor: controller.negativeTextColor
        }
    }

    Repeater {
        model: controller.additiveRows

        Item {
            id: additiveRow

            required property var modelData
            required property int index

            readonly property bool hasImage: modelData.image.length > 0
            // Only as wide as its text, up to the block's width.
            readonly property real textRoom: root.width - 2 * Theme.padding - (hasImage ? 25 + Theme.spacing : 0)

            objectName: "additiveRow_" + index
            Layout.preferredWidth: additiveContent.width + 2 * Theme.padding
            Layout.preferredHeight: additiveContent.height + 2 * Theme.padding

            BadgeCard {
                anchors.fill: parent
                tint: Theme.red
            }
            Row {
                id: additiveContent

                x: Theme.padding
                y: Theme.padding
                spacing: Theme.spacing

                Image {
                    objectName: "additiveImage"
                    visible: additiveRow.hasImage
                    anchors.verticalCenter: parent.verticalCenter
                    width: 25
                    height: 25
                    source: visible ? "images/" + additiveRow.modelData.image + ".svg" : ""
                    sourceSize.width: 50
                    sourceSize.height: 50
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
                Text {
                    objectName: "additiveText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, Math.max(0, additiveRow.textRoom))
                    text: additiveRow.modelData.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.body
                    color: controller.negativeTextColor
                }
            }
        }
    }
}
