pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product

// Short statements about the product's ingredients, most serious first as the engine orders them, each
// tinted in its severity's colour with a chip naming the severity; a placeholder row when there are none.
Item {
    id: root

    objectName: "ingredientInsightsView"

    /// The product the statements are about.
    property Product product
    /// The shared view model (the theme sets the card's background), handed by the page.
    property ProductViewModel productViewModel

    readonly property alias controller: controller

    implicitWidth: 358
    implicitHeight: content.implicitHeight + 32

    IngredientInsightsController {
        id: controller

        product: root.product
        productViewModel: root.productViewModel
    }

    component InsightRow: Rectangle {
        id: insightRow

        required property var modelData

        objectName: "insightRow_" + modelData.id
        Layout.fillWidth: true
        implicitHeight: insightContent.implicitHeight + 24
        radius: 12
        color: Theme.withOpacity(modelData.color, 0.08)

        RowLayout {
            id: insightContent

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 10

            Item {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 1
                Layout.preferredWidth: 22
                Layout.preferredHeight: 20

                SymbolIcon {
                    objectName: "severitySymbol"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    name: insightRow.modelData.symbol
                    color: insightRow.modelData.color
                    size: 17
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 6

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    Text {
                        objectName: "insightTitle"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        text: qsTrId(insightRow.modelData.titleKey)
                        wrapMode: Text.Wrap
                        font: Theme.withWeight(Theme.subheadline, Font.DemiBold)
                        color: Theme.primary
                    }
                    EvidenceChip {
                        objectName: "severityChip"
                        Layout.alignment: Qt.AlignTop
                        // The row's spacing on both sides of a flexible gap of at least 8.
                        Layout.leftMargin: 16
                        text: qsTrId(insightRow.modelData.chipKey)
                        color: insightRow.modelData.color
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTrId(insightRow.modelData.detailKey)
                    wrapMode: Text.Wrap
                    font: Theme.caption
                    color: Theme.secondary
                }
                Text {
                    objectName: "evidenceLine"
                    Layout.fillWidth: true
                    text: insightRow.modelData.evidenceText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.withWeight(Theme.caption2, Font.Medium)
                    color: Theme.secondary
                }
            }
        }
    }

    CardShadow {
        x: 0
        y: 4
        width: parent.width
        height: parent.height
        cornerRadius: 16
        shadowRadius: 8
        shadowOpacity: 0.08
    }
    Rectangle {
        objectName: "cardBackground"
        anchors.fill: parent
        radius: 16
        color: Theme.withOpacity(Theme.systemBackground, controller.backgroundOpacity)
    }
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: "transparent"
        border.width: 1
        border.color: Theme.withOpacity(Theme.separator, 0.25)
    }

    ColumnLayout {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            SymbolIcon {
                name: "text.magnifyingglass"
                color: Theme.blue
                size: 20
            }
            Text {
                Layout.fillWidth: true
                text: qsTrId("ingredient_insights")
                wrapMode: Text.Wrap
                font: Theme.headline
                color: Theme.primary
            }
        }
        Text {
            Layout.fillWidth: true
            text: qsTrId("ingredient_insights_subtitle")
            wrapMode: Text.Wrap
            font: Theme.caption
            color: Theme.secondary
        }

        ColumnLayout {
            objectName: "insightRows"
            visible: controller.hasInsights
            Layout.fillWidth: true
            spacing: 10

            Repeater {
                model: controller.rows

                InsightRow {}
            }
        }
        Rectangle {
            objectName: "noInsights"
            visible: !controller.hasInsights
            Layout.fillWidth: true
            implicitHeight: emptyRow.implicitHeight + 24
            radius: 10
            color: Theme.secondarySystemBackground

            EvidenceEmptyRow {
                id: emptyRow

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: 12
                icon: "info.circle.fill"
                title: qsTrId("ingredient_insights_empty")
                color: Theme.secondary
            }
        }
    }
}
