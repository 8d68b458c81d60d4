import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product
import Ostrel.Scan

// The scan tab's root screen: the history under a large title, the scan button in the toolbar, the
// barcode scanner sheet, the loading overlay while a code is looked up, the not-found pop-up and, from
// it, the full-window ingredient scan whose result is kept under the code that was not found. A found
// product's detail screen is pushed on the tab's stack. Every rule lives in ScanController.
Item {
    id: root

    objectName: "scanView"

    /// The shared view model; the application's by default.
    property ProductViewModel productViewModel: ScreenServices.productViewModel
    /// The settings store; the application's by default.
    property SettingsStore settings: ScreenServices.settings
    /// The configured camera source of the scanners.
    property string cameraSource: ScanServices.cameraSource
    /// The client the history's pictures are loaded through; the application's by default.
    property OpenFoodFactsClient lookupClient: ScreenServices.lookupClient
    /// The correction report's flow each opened detail screen carries; null: the detail screens have none.
    property Component reportFlow
    /// Space kept free under the history (the host's tab bar), in points.
    property real bottomMargin: 0

    readonly property alias controller: scanController
    /// The scanner sheet once first opened; null before.
    readonly property BarcodeScannerSheet scannerSheet: scannerLoader.item as BarcodeScannerSheet
    /// The fallback cover's ingredient-scan screen once first opened; null before.
    readonly property CameraView fallbackCameraView: cameraViewLoader.item as CameraView

    ScanController {
        id: scanController

        productViewModel: root.productViewModel
        onOpenProduct: product => {
            const stack = root.StackView.view;
            if (stack)
                stack.push(detailPage, {
                    product: product,
                    productViewModel: root.productViewModel,
                    settings: root.settings,
                    reportFlow: root.reportFlow
                });
        }
        onShowingScannerChanged: {
            if (scanController.showingScanner)
                scannerPopup.open();
            else
                scannerPopup.close();
        }
        onShowingIngredientFallbackChanged: {
            if (scanController.showingIngredientFallback)
                fallbackCover.open();
            else
                fallbackCover.close();
        }
    }

    Component {
        id: detailPage

        ProductDetailView {}
    }

    // Each time the tab's content comes into view: back from a pushed screen, or the tab selected. The stack
    // activates its first page as it is made, also while another tab is shown: that is not coming into view.
    StackView.onActivated: {
        if (visible)
            scanController.openScannerIfHistoryEmpty();
    }
    onVisibleChanged: {
        if (visible)
            scanController.openScannerIfHistoryEmpty();
    }
    Component.onCompleted: {
        if (visible && !StackView.view)
            scanController.openScannerIfHistoryEmpty();
    }

    ThemeGradient {
        anchors.fill: parent
        productViewModel: root.productViewModel
        fallbackColor: Theme.black
    }

    // The navigation bar, with the toolbar's one item at its trailing end.
    Item {
        id: navigationBar

        objectName: "scanNavigationBar"
        anchors.top: parent.top
        // Over the history's column: on a wide window the button stays above the cards it adds to.
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, Theme.readingWidth + 2 * Theme.padding)
        height: 44

        ScanToolbarButton {
            objectName: "scanToolbarButton"
            anchors.right: parent.right
            anchors.rightMargin: Theme.padding
            anchors.verticalCenter: parent.verticalCenter
            textColor: scanController.textColor
            tintFill: scanController.tintFill
            tintStroke: scanController.tintStroke
            onClicked: scanController.openScanner()
        }
    }

    Text {
        id: title

        objectName: "scanTitle"
        anchors.top: navigationBar.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, Theme.readingWidth + 2 * Theme.padding)
        padding: Theme.padding
        text: qsTrId("history")
        font.pixelSize: Theme.largeTitle.pixelSize
        font.weight: Font.Bold
        color: scanController.textColor
        elide: Text.ElideRight
    }

    ScanViewContent {
        id: content

        // Scrolled cards end at the title's bottom edge instead of running over the title and the toolbar.
        clip: true
        anchors.top: title.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        productViewModel: root.productViewModel
        settings: root.settings
        lookupClient: root.lookupClient
        bottomMargin: root.bottomMargin
        lookupPending: scanController.showingLoadingView
        onProductActivated: product => {
            const stack = root.StackView.view;
            if (stack)
                stack.push(detailPage, {
                    product: product,
                    productViewModel: root.productViewModel,
                    settings: root.settings,
                    reportFlow: root.reportFlow
                });
        }
    }

    LoadingScanView {
        objectName: "scanLoadingOverlay"
        anchors.fill: parent
        cancellable: true
        opacity: scanController.showingLoadingView ? 1 : 0
        visible: opacity > 0
        onCancel: scanController.cancelLoading()

        Behavior on opacity {
            EaseMotion {
                seconds: 0.3
            }
        }
    }

    // The pop-up overlay. The card keeps the default horizontal padding of the tab on top of its own inset;
    // the dimmed area covers the whole tab, as a strip of undimmed history at each side would look broken.
    PopupView {
        id: popup

        objectName: "scanPopup"
        anchors.fill: parent
        cardInset: 40 + Theme.padding
        presented: root.productViewModel !== null && root.productViewModel.showingPopup
        productViewModel: root.productViewModel
        // The tab's own answer: the ingredient scan in a cover over the tab, its result kept under the code.
        onIngredientScanRequested: scanController.startIngredientFallback()
    }

    // The scanner sheet slides up over the whole window; its content is made on first opening.
    Popup {
        id: scannerPopup

        objectName: "scannerPopup"
        parent: T.Overlay.overlay
        readonly property real topGap: 12
        x: 0
        y: topGap
        width: parent ? parent.width : 0
        height: parent ? parent.height - topGap : 0
        padding: 0
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape
        // Escape closes it from the popup's side: the controller follows at once.
        onAboutToHide: scanController.closeScanner()

        T.Overlay.modal: Rectangle {
            color: Qt.rgba(0, 0, 0, 0.4)
        }

        enter: Transition {
            NumberAnimation {
                property: "y"
                from: scannerPopup.parent ? scannerPopup.parent.height : 0
                to: scannerPopup.topGap
                duration: 350
                easing.type: Easing.OutCubic
            }
        }
        exit: Transition {
            NumberAnimation {
                property: "y"
                to: scannerPopup.parent ? scannerPopup.parent.height : 0
                duration: 250
                easing.type: Easing.InCubic
            }
        }

        background: Rectangle {
            radius: 12
            color: Theme.black
        }

        onAboutToShow: scannerLoader.active = true

        Loader {
            id: scannerLoader

            objectName: "scannerLoader"
            anchors.fill: parent
            active: false
            sourceComponent: BarcodeScannerSheet {}
        }
    }

    // The sheet's wiring: its component is made by the loader, apart from this file's ids.

    Binding {
        target: root.scannerSheet
        property: "cameraSource"
        value: root.cameraSource
        when: root.scannerSheet !== null
    }
    Binding {
        target: root.scannerSheet
        property: "torchRequested"
        value: scanController.torchRequested
        when: root.scannerSheet !== null
    }
    // Last: the camera starts with its source and the torch wish already set.
    Binding {
        target: root.scannerSheet
        property: "active"
        value: scanController.showingScanner
        when: root.scannerSheet !== null
    }
    Connections {
        target: root.scannerSheet

        function onTorchWished(on: bool) {
            scanController.torchRequested = on;
        }
        function onCodeRead(code: string) {
            scanController.handleScanResult(code);
        }
        function onFailed(description: string) {
            scanController.handleScannerError(description);
        }
        function onCloseRequested() {
            scanController.closeScanner();
        }
    }

    // The ingredient scan for a product that was not found: a full-window cover over the tabs.
    Popup {
        id: fallbackCover

        objectName: "fallbackCover"
        parent: T.Overlay.overlay
        x: 0
        y: 0
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        padding: 0
        modal: true
        focus: true
        // Escape closes it as its close button does; a sheet over it takes the key first.
        closePolicy: Popup.CloseOnEscape
        onAboutToHide: scanController.closeIngredientFallback()

        enter: Transition {
            NumberAnimation {
                property: "y"
                from: fallbackCover.parent ? fallbackCover.parent.height : 0
                to: 0
                duration: 350
                easing.type: Easing.OutCubic
            }
        }
        exit: Transition {
            NumberAnimation {
                property: "y"
                to: fallbackCover.parent ? fallbackCover.parent.height : 0
                duration: 250
                easing.type: Easing.InCubic
            }
        }

        background: Rectangle {
            color: Theme.black
        }

        onAboutToShow: cameraViewLoader.active = true

        Item {
            anchors.fill: parent

            // The ingredient-scan screen, made on first opening; it reads only while the cover is open.
            Loader {
                id: cameraViewLoader

                objectName: "fallbackCameraLoader"
                anchors.fill: parent
                active: false
                sourceComponent: CameraView {
                    saveEnabled: true
                }
            }

            // On the leading side: the screen's torch button holds the trailing corner.
            AbstractButton {
                objectName: "fallbackCloseButton"
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.topMargin: 48
                anchors.leftMargin: 20
                width: 44
                height: 44
                Accessible.name: qsTrId("cancel")
                onClicked: scanController.closeIngredientFallback()

                background: Rectangle {
                    radius: width / 2
                    color: Qt.rgba(0, 0, 0, 0.65)
                }

                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "xmark"
                        size: 16
                        color: Theme.white
                    }
                }
            }
        }
    }

    // The cover's screen, wired as the scanner sheet is.

    Binding {
        target: root.fallbackCameraView
        property: "detections"
        value: scanController.fallbackDetections
        when: root.fallbackCameraView !== null
    }
    Binding {
        target: root.fallbackCameraView
        property: "active"
        value: scanController.showingIngredientFallback
        when: root.fallbackCameraView !== null
    }
    Binding {
        target: root.fallbackCameraView
        property: "cameraSource"
        value: root.cameraSource
        when: root.fallbackCameraView !== null
    }
    Connections {
        target: root.fallbackCameraView

        function onSaveScanResult(text: string) {
            scanController.saveFallbackScan(text);
        }
    }
}
