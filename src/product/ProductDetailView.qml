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
    property ProductViewModel productViewModel: ProductServices.productViewModel
    /// The settings store; the application's by default.
    property SettingsStore settings: ProductServices.settings
    /// Where shared pictures go; the application's by default.
    property ShareTarget shareTarget: ProductServices.shareTarget
    /// The client the product's picture is loaded through; the application's by default.
    property OpenFoodFactsClient lookupClient: ProductServices.lookupClient
    /// The file this screen loads, once, to carry its correction report (the form, its sheets and alert); the
    /// flow is handed the screen and follows the report flag and the introduction from there. The application's
    /// by default; without one the flag only raises reportRequested.
    property url reportFlow: ProductServices.reportFlow
    /// The report flow made from reportFlow, or null.
    readonly property QtObject reportFlowItem: reportFlowLoader.item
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
    // The verdict card computes its verdict again each time the screen comes back.
    StackView.onActivated: {
        controller.appear();
        resultView.appear();
    }
    Component.onCompleted: {
        if (!StackView.view)
            controller.appear();
    }

    ThemeGradient {
        anchors.fill: parent
        productViewModel: root.productViewModel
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
            // A page pushed on a stack is made before it is given its size; laid out at width 0 first, every
            // wrapped text would take a line per word and Qt 6.4's layouts keep some of those heights. Lay the
            // content out for the window's width until the page has its own.
            // On a wide window the content stays readable, centred.
            width: Math.min(scroll.width > 0 ? scroll.width : Math.max(root.Window.width, 320),
                Theme.readingWidth + 2 * Theme.padding)
            x: Math.round((scroll.width - width) / 2)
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
                    lookupClient: root.lookupClient
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 10

                    Text {
                        id: productName

                        // A name of thousands of characters would fill the screen before the verdict: it is
                        // cut after four lines, as long as the picture is tall, and a tap shows it whole.
                        property bool expanded: false

                        objectName: "productName"
                        Layout.fillWidth: true
                        Layout.leftMargin: 10
                        text: controller.nameIsPlaceholder ? qsTrId("product_no_name") : controller.productName
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: expanded ? 2147483647 : 4
                        elide: Text.ElideRight
                        font.pixelSize: Theme.fittingWordsPixelSize(text, Theme.withWeight(Theme.title, Font.Bold),
                            width, Theme.title3.pixelSize)
                        font.weight: Font.Bold
                        color: root.textColor
                        Accessible.role: truncated || expanded ? Accessible.Button : Accessible.StaticText
                        Accessible.name: text

                        TapHandler {
                            enabled: productName.truncated || productName.expanded
                            onTapped: productName.expanded = !productName.expanded
                        }
                        HoverHandler {
                            enabled: productName.truncated || productName.expanded
                            cursorShape: Qt.PointingHandCursor
                        }
                    }

                    CountryView {
                        Layout.fillWidth: true
                        product: root.product
                        productViewModel: root.productViewModel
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
                    // Not the platform's gray, which vanishes on the coloured themes.
                    color: root.productViewModel ? root.productViewModel.secondaryTextColor : Theme.gray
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
                color: controller.allergyFill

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
                            color: controller.allergyTextColor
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
                                color: allergyRow.modelData.color
                            }
                        }
                    }
                }
            }

            // 6. Category chips.
            CategoryListView {
                visible: controller.showsCategories
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 10
                categories: controller.categories
                productViewModel: root.productViewModel
            }

            // 7. Fixed space before the verdict.
            Item {
                Layout.preferredHeight: 50
            }

            // 9. Verdict card.
            ResultView {
                id: resultView

                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 20
                product: root.product
                productViewModel: root.productViewModel
            }

            // 10. Evidence behind the verdict, with the user's avoidance matches.
            VerdictEvidenceView {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 20
                product: root.product
                productViewModel: root.productViewModel
                settings: root.settings
            }

            // 11. Ingredient insights.
            IngredientInsightsView {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 20
                product: root.product
                productViewModel: root.productViewModel
            }

            // 12. Better alternatives from the user's own history.
            BetterAlternativesView {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 20
                product: root.product
                productViewModel: root.productViewModel
                settings: root.settings
                lookupClient: root.lookupClient
            }

            // 14. Highlighted ingredient list.
            IngredientsView {
                visible: controller.showsIngredients
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 20
                ingredients: root.product ? root.product.ingredients : ""
                productViewModel: root.productViewModel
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

            // 17. Nutrition facts as a list or a chart.
            Loader {
                objectName: "nutritionLoader"
                Layout.fillWidth: true
                sourceComponent: controller.showsNutritionChart ? nutritionChart : nutritionList
                onLoaded: {
                    item.product = Qt.binding(() => root.product);
                    item.productViewModel = Qt.binding(() => root.productViewModel);
                }
            }
        }
    }

    Component {
        id: nutritionList

        NutrimentsView {}
    }

    Component {
        id: nutritionChart

        NutrimentsGraph {}
    }

    // Says where a shared picture went; shown for a few seconds over the bottom of the screen.
    Connections {
        target: root.shareTarget

        function onNotice(message) {
            shareNotice.text = message;
            shareNotice.opacity = 1;
            shareNoticeTimer.restart();
        }
    }

    Timer {
        id: shareNoticeTimer

        interval: 4000
        onTriggered: shareNotice.opacity = 0
    }

    Rectangle {
        objectName: "shareNoticeBox"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 90
        width: Math.min(parent.width - 40, shareNotice.implicitWidth + 32)
        height: shareNotice.implicitHeight + 20
        radius: 14
        color: Qt.rgba(0, 0, 0, 0.8)
        opacity: shareNotice.opacity
        visible: opacity > 0

        Text {
            id: shareNotice

            objectName: "shareNotice"
            anchors.centerIn: parent
            width: parent.width - 32
            opacity: 0
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font: Theme.footnote
            color: Theme.white

            Behavior on opacity {
                NumberAnimation {
                    duration: 250
                }
            }
        }
    }

    Loader {
        id: reportFlowLoader

        objectName: "reportFlowLoader"
        source: root.reportFlow
        onLoaded: item.screen = root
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
