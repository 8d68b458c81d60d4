import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product

// The screen of one stored product, pushed on a tab's stack: over the theme's gradient, one vertical
// scroll of the header, the vegan-label badge, the allergens found, the categories, the verdict with
// its evidence, insights and alternatives, the highlighted ingredients and the nutrition facts, under a
// navigation bar with the bookmark, report and share buttons. Every rule lives in the controllers.
Item {
    id: root

    objectName: "productDetailView"

    /// The product shown.
    property Product product
    /// The shared view model; the application's by default.
    property ProductViewModel productViewModel: Services.productViewModel
    /// The settings store; the application's by default.
    property SettingsStore settings: Services.settings
    /// Where shared pictures go; the application's by default.
    property QtObject shareTarget: Services.shareTarget
    /// Raised by the report flag; the report flow answers it.
    signal reportRequested

    readonly property alias controller: controller
    readonly property color textColor: productViewModel ? productViewModel.textColor : Theme.black

    ProductDetailController {
        id: controller

        product: root.product
        productViewModel: root.productViewModel
        settings: root.settings
        shareTarget: root.shareTarget
    }

    // Every time the screen shows, also when it comes back from a screen pushed over it.
    StackView.onActivated: controller.appear()
    Component.onCompleted: {
        if (!StackView.view)
            controller.appear();
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop {
                position: 0
                color: root.productViewModel ? root.productViewModel.gradientTop : Theme.white
            }
            GradientStop {
                position: 1
                color: root.productViewModel ? root.productViewModel.gradientBottom : Theme.white
            }
        }
    }

    Flickable {
        id: scroll

        objectName: "detailScroll"
        anchors.top: navigationBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: content.implicitHeight + 140
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AsNeeded
        }

        ColumnLayout {
            id: content

            objectName: "detailContent"
            width: scroll.width
            spacing: 8

            // 1. Header: picture, name and region.
            RowLayout {
                objectName: "detailHeader"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 8
                spacing: 8

                ProductPicture {
                    objectName: "productPicture"
                    Layout.alignment: Qt.AlignTop
                    source: controller.imageUrl
                    lookupClient: Services.lookupClient
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 10

                    Text {
                        objectName: "productName"
                        Layout.fillWidth: true
                        Layout.leftMargin: 10
                        text: controller.nameIsPlaceholder ? qsTrId("product_no_name") : controller.productName
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.title.pixelSize
                        font.weight: Font.Bold
                        color: root.textColor
                    }
                }
            }

            // 2. Vegan-label badge.
            ColumnLayout {
                objectName: "veganLabelBadge"
                visible: controller.veganLabel.length > 0
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 10
                spacing: 2

                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTrId("vegan_label")
                    font.pixelSize: Theme.caption.pixelSize
                    font.weight: Font.Bold
                    color: Theme.gray
                }
                Image {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 50
                    Layout.preferredHeight: 50
                    source: "images/v-label.svg"
                    sourceSize.width: 100
                    sourceSize.height: 100
                    fillMode: Image.PreserveAspectFit
                }
            }

            // 4. Allergens found among those the user watches.
            Rectangle {
                objectName: "allergyBlock"
                visible: controller.allergyRows.length > 0
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 10
                implicitHeight: allergyColumn.implicitHeight + 32
                radius: 12
                color: Qt.rgba(Theme.red.r, Theme.red.g, Theme.red.b, 0.1)

                ColumnLayout {
                    id: allergyColumn

                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 10

                    RowLayout {
                        Layout.bottomMargin: 5
                        spacing: 8

                        SymbolIcon {
                            name: "exclamationmark.triangle.fill"
                            color: Theme.red
                            size: 17
                        }
                        Text {
                            text: qsTrId("detected_allergies")
                            font: Theme.headline
                            color: Theme.red
                        }
                    }

                    Repeater {
                        model: controller.allergyRows

                        RowLayout {
                            id: allergyRow

                            required property var modelData

                            objectName: "allergyRow_" + allergyRow.modelData.key
                            Layout.fillWidth: true
                            spacing: 8

                            Rectangle {
                                Layout.alignment: Qt.AlignTop
                                Layout.topMargin: 6
                                width: 8
                                height: 8
                                radius: 4
                                color: Theme.red
                            }
                            Text {
                                Layout.fillWidth: true
                                text: allergyRow.modelData.text
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.subheadline
                                color: Theme.red
                            }
                        }
                    }
                }
            }

            // 16. Nutrition list/chart switch.
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 10
                Layout.rightMargin: 20

                AbstractButton {
                    id: nutritionModeButton

                    objectName: "nutritionModeButton"
                    Layout.leftMargin: 20
                    onClicked: controller.toggleNutritionMode()
                    implicitWidth: nutritionModeLabel.implicitWidth + 20
                    implicitHeight: nutritionModeLabel.implicitHeight + 20

                    background: Rectangle {
                        radius: 10
                        color: controller.nutritionModeColor
                    }

                    RowLayout {
                        id: nutritionModeLabel

                        anchors.centerIn: parent
                        spacing: 8

                        SymbolIcon {
                            name: controller.nutritionModeSymbol
                            color: root.textColor
                            size: 18
                        }
                        Text {
                            text: qsTrId(controller.nutritionModeTextKey)
                            font: Theme.caption
                            color: root.textColor
                        }
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
            }
        }
    }

    // The navigation bar: back to the list, and the toolbar at its trailing end.
    Item {
        id: navigationBar

        objectName: "navigationBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 44

        AbstractButton {
            objectName: "backButton"
            visible: root.StackView.view !== null && root.StackView.index > 0
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            Accessible.name: qsTrId("back")
            onClicked: root.StackView.view.pop()
            contentItem: SymbolIcon {
                name: "chevron.left"
                color: root.textColor
                size: 22
            }
        }

        DetailToolbar {
            objectName: "detailToolbar"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            controller: controller
            textColor: root.textColor
            onReportRequested: root.reportRequested()
            onShareRequested: controller.shareWindow(root.Window.window)
        }
    }
}
