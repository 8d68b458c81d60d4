pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product

// The verdict card: a header tinted in the colour of the verdict's status, the findings that led to it
// and whether the product holds alcohol, on a white rounded card. The verdict is computed each time the
// card comes on screen (appear()); until then the card shows the unknown status.
Item {
    id: root

    objectName: "resultView"

    /// The product whose verdict the card shows.
    property Product product
    /// The shared view model, whose verdict cache gives the verdict.
    property ProductViewModel productViewModel

    readonly property alias controller: controller

    /// The card came on screen (again): computes the verdict from the product as it is now. The card calls
    /// it when it is created; a screen calls it when it becomes current again.
    function appear() {
        controller.appear();
    }

    implicitWidth: 358
    implicitHeight: content.implicitHeight + 36

    Component.onCompleted: appear()

    ResultController {
        id: controller

        product: root.product
        productViewModel: root.productViewModel
    }

    component SectionHeader: RowLayout {
        id: sectionHeader

        property string symbol
        property color symbolColor
        property string title

        spacing: 8

        Item {
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22

            SymbolIcon {
                anchors.centerIn: parent
                name: sectionHeader.symbol
                color: sectionHeader.symbolColor
                size: 16
            }
        }
        Text {
            Layout.fillWidth: true
            text: sectionHeader.title
            wrapMode: Text.Wrap
            font: Theme.headline
            color: Theme.primary
        }
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.separator
    }

    CardShadow {
        x: 0
        y: 5
        width: parent.width
        height: parent.height
        cornerRadius: 20
        shadowRadius: 10
        shadowOpacity: 0.08
    }
    Rectangle {
        anchors.fill: parent
        radius: 20
        color: Theme.systemBackground
    }
    Rectangle {
        anchors.fill: parent
        radius: 20
        color: "transparent"
        border.width: 1
        border.color: Theme.withOpacity(Theme.separator, 0.18)
    }

    ColumnLayout {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 18
        spacing: 16

        // Header: symbol, title and description on the status's tint.
        Rectangle {
            objectName: "verdictHeader"
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 28
            radius: 16
            color: Theme.withOpacity(controller.statusColor, 0.11)

            RowLayout {
                id: header

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: 14
                spacing: 14

                Rectangle {
                    Layout.preferredWidth: 52
                    Layout.preferredHeight: 52
                    Layout.alignment: Qt.AlignVCenter
                    radius: 26
                    color: Theme.withOpacity(controller.statusColor, 0.16)

                    SymbolIcon {
                        objectName: "verdictSymbol"
                        anchors.centerIn: parent
                        name: controller.statusSymbol
                        color: controller.statusColor
                        size: 26
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 6

                    Text {
                        objectName: "verdictTitle"
                        Layout.fillWidth: true
                        text: qsTrId(controller.titleKey)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.withWeight(Theme.title3, Font.Bold)
                        color: controller.statusColor
                    }
                    Text {
                        objectName: "verdictDescription"
                        Layout.fillWidth: true
                        text: qsTrId(controller.descriptionKey)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.subheadline
                        color: Theme.secondary
                    }
                }
            }
        }

        // The findings behind the verdict, one row each, with a divider between rows.
        ColumnLayout {
            objectName: "findingsBlock"
            visible: controller.showsFindings
            Layout.fillWidth: true
            spacing: 12

            SectionHeader {
                Layout.fillWidth: true
                symbol: "list.bullet.circle.fill"
                symbolColor: controller.statusColor
                title: qsTrId("verdict_reasons")
            }

            Repeater {
                objectName: "findingRows"
                model: controller.findingRows

                ColumnLayout {
                    id: findingRow

                    required property var modelData
                    required property int index

                    objectName: "findingRow_" + index
                    Layout.fillWidth: true
                    spacing: 12

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12

                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            Layout.topMargin: 7
                            implicitWidth: 8
                            implicitHeight: 8
                            radius: 4
                            color: controller.statusColor
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            spacing: 4

                            Text {
                                objectName: "finding"
                                Layout.fillWidth: true
                                text: findingRow.modelData.finding
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.withWeight(Theme.subheadline, Font.DemiBold)
                                color: Theme.primary
                            }
                            Text {
                                objectName: "explanation"
                                visible: findingRow.modelData.explanation.length > 0
                                Layout.fillWidth: true
                                text: findingRow.modelData.explanation
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.subheadline
                                color: Theme.secondary
                            }
                        }
                    }
                    Divider {
                        objectName: "findingDivider"
                        visible: findingRow.index < controller.findingRows.length - 1
                        Layout.leftMargin: 34
                    }
                }
            }
        }

        Divider {
            visible: controller.showsFindings
        }

        // Whether the product holds alcohol.
        ColumnLayout {
            objectName: "alcoholBlock"
            Layout.fillWidth: true
            spacing: 12

            SectionHeader {
                objectName: "alcoholHeader"
                Layout.fillWidth: true
                symbol: "drop.fill"
                symbolColor: controller.alcoholColor
                title: qsTrId("alcohol_content")
            }
            Text {
                objectName: "alcoholText"
                Layout.fillWidth: true
                text: controller.alcoholText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.subheadline
                color: Theme.secondary
            }
        }
    }
}
