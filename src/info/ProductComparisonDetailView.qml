pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product
import Ostrel.Info

// The side-by-side comparison pushed by the compare tab: the two picked products one above the other, each
// with five nutrient rows coloured good or bad, then a card naming the healthier one with its good points.
// Every rule lives in the controller.
Item {
    id: root

    objectName: "productComparisonDetailView"

    /// The shared view model, handed over by the compare tab that pushes this screen.
    property ProductViewModel productViewModel
    /// Space kept free under the content (the host's tab bar), in points.
    property real bottomMargin: 0

    readonly property alias controller: controller

    ProductComparisonDetailController {
        id: controller

        productViewModel: root.productViewModel
    }

    ThemeGradient {
        anchors.fill: parent
        productViewModel: root.productViewModel
    }

    BackBar {
        id: bar

        anchors.left: parent.left
        anchors.right: parent.right
        page: root
        color: controller.textColor
    }

    component ProductColumn: ColumnLayout {
        id: productColumn

        property var column: ({})
        property color textColor

        spacing: 15

        Text {
            objectName: "columnName"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: productColumn.column.nameIsPlaceholder ? qsTrId("unknown_product") : (productColumn.column.name ?? "")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.withWeight(Theme.title3, Font.Bold)
            color: productColumn.textColor
        }
        Repeater {
            model: productColumn.column.rows ?? []

            Rectangle {
                id: row

                required property var modelData

                objectName: "row_" + modelData.key
                Layout.fillWidth: true
                implicitHeight: Math.max(label.implicitHeight, value.implicitHeight) + 8
                radius: 5
                color: modelData.color

                Text {
                    id: label

                    objectName: "rowLabel"
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.right: value.left
                    anchors.rightMargin: Theme.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId(row.modelData.labelKey)
                    elide: Text.ElideRight
                    font: Theme.body
                    color: productColumn.textColor
                }
                Text {
                    id: value

                    objectName: "rowValue"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData.valueText
                    textFormat: Text.PlainText
                    font: Theme.body
                    color: productColumn.textColor
                }
            }
        }
    }

    Flickable {
        id: scroll

        objectName: "comparisonScroll"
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

            objectName: "comparisonContent"
            // On a wide window the comparison keeps to the reading width, centred, as the compare grid does: a
            // nutrient's name and its value stay within a glance.
            width: Math.min(room - 2 * Theme.padding, Theme.readingWidth)
            x: Math.round((room - width) / 2)
            spacing: 20

            Text {
                objectName: "comparisonTitle"
                Layout.fillWidth: true
                Layout.margins: Theme.padding
                horizontalAlignment: Text.AlignHCenter
                text: qsTrId("product_comparison")
                wrapMode: Text.Wrap
                font: Theme.withWeight(Theme.largeTitle, Font.Bold)
                color: controller.textColor
            }
            ProductColumn {
                objectName: "firstColumn"
                Layout.fillWidth: true
                visible: controller.hasFirst
                column: controller.firstColumn
                textColor: controller.textColor
            }
            Rectangle {
                objectName: "comparisonDivider"
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.separator
            }
            ProductColumn {
                objectName: "secondColumn"
                Layout.fillWidth: true
                visible: controller.hasSecond
                column: controller.secondColumn
                textColor: controller.textColor
            }

            // The healthier product: a green card inside a gray one.
            Rectangle {
                objectName: "healthierCard"
                Layout.fillWidth: true
                visible: controller.hasPick
                implicitHeight: inner.implicitHeight + 2 * Theme.padding
                radius: 15
                color: Theme.withOpacity(Theme.gray, 0.15)

                Rectangle {
                    id: inner

                    x: Theme.padding
                    y: Theme.padding
                    width: parent.width - 2 * Theme.padding
                    implicitHeight: cardContent.implicitHeight + 2 * Theme.padding
                    radius: 15
                    color: Theme.withOpacity(Theme.green, 0.15)

                    ColumnLayout {
                        id: cardContent

                        x: Theme.padding
                        y: Theme.padding
                        width: parent.width - 2 * Theme.padding
                        spacing: 10

                        Text {
                            objectName: "healthierHeader"
                            Layout.fillWidth: true
                            // The name comes from data: shown as it is, next to the localised words.
                            text: (controller.pickNameIsPlaceholder ? qsTrId("unknown_product") : controller.pickName)
                                + " " + qsTrId("is_healthier")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.headline
                            color: controller.textColor
                        }
                        Repeater {
                            model: controller.goodPointKeys

                            RowLayout {
                                id: point

                                required property string modelData
                                required property int index

                                objectName: "goodPoint_" + index
                                Layout.fillWidth: true
                                spacing: 5

                                Text {
                                    Layout.alignment: Qt.AlignTop
                                    text: "\u2022"
                                    font: Theme.withWeight(Theme.body, Font.Bold)
                                    color: controller.textColor
                                }
                                Text {
                                    objectName: "goodPointText"
                                    Layout.fillWidth: true
                                    text: qsTrId(point.modelData)
                                    wrapMode: Text.Wrap
                                    font: Theme.body
                                    color: controller.textColor
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
