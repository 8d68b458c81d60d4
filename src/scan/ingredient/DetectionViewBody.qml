import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.Platform
import Ostrel.Scan

// The results panel of the ingredient scan: a header with the count and a retry button, then the chips
// of the flagged words, the all-clear card or the nothing-read card, and a save button when the host can
// save. A tapped chip opens its explanation in a sheet over the window. Rules: DetectionController.
Item {
    id: root

    /// What recognition published (the host's detections' detectedText).
    property string detectedText
    /// The published words named only in cross-contact statements (the host's detections' crossContactWords).
    property var crossContactWords: []
    /// Whether to offer the save button.
    property bool saveEnabled: false
    /// The panel's rules, for tests.
    readonly property DetectionController controller: controller

    /// Retry: the host should slide the panel down...
    signal dismissRequested
    /// ...and then clear the scan.
    signal retryRequested
    /// The save button: the host saves its current result.
    signal saveRequested

    objectName: "detectionViewBody"

    DetectionController {
        id: controller

        detectedText: root.detectedText
        crossContactWords: root.crossContactWords
        countPattern: qsTrId("ingredients_found")
        onDismissRequested: root.dismissRequested()
        onRetryRequested: root.retryRequested()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.padding
        anchors.rightMargin: Theme.padding
        spacing: 0

        // Header: title and count, retry.
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.bottomMargin: 20
            spacing: 16

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Text {
                    Layout.fillWidth: true
                    text: qsTrId("scan_results")
                    elide: Text.ElideRight
                    font: Theme.withWeight(Theme.title2, Font.Bold)
                    color: Theme.primary
                }
                Text {
                    objectName: "detectionCount"
                    Layout.fillWidth: true
                    text: controller.countText
                    elide: Text.ElideRight
                    font: Theme.subheadline
                    color: Theme.secondary
                }
            }

            AbstractButton {
                objectName: "retryButton"
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                Accessible.name: qsTrId("scan_again")
                onClicked: controller.retry()

                contentItem: Item {
                    SymbolIcon {
                        objectName: "retrySymbol"
                        anchors.centerIn: parent
                        name: "arrow.triangle.2.circlepath"
                        size: 24
                        color: Theme.blue
                        rotation: controller.scanAnimationShown ? 360 : 0

                        Behavior on rotation {
                            SpringMotion {
                                response: 0.3
                                dampingFraction: 0.6
                            }
                        }
                    }
                }
            }
        }

        // Body: exactly one of the three.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Flickable {
                objectName: "allClearCard"
                anchors.fill: parent
                visible: controller.body === DetectionController.AllClear
                contentWidth: width
                contentHeight: allClear.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                ResultCard {
                    id: allClear

                    width: parent.width
                    symbol: "checkmark.circle.fill"
                    symbolColor: Theme.green
                    title: qsTrId("ocr_no_flagged_ingredients_found")
                    detail: qsTrId("ocr_no_flagged_ingredients_desc")
                }
            }

            ColumnLayout {
                objectName: "detectedWordsList"
                anchors.fill: parent
                visible: controller.body === DetectionController.Words
                spacing: 20

                RowLayout {
                    spacing: Theme.spacing

                    SymbolIcon {
                        name: "magnifyingglass"
                        size: 17
                        color: Theme.secondary
                    }
                    Text {
                        text: qsTrId("recognized_ingr")
                        font: Theme.headline
                        color: Theme.primary
                    }
                }

                Flickable {
                    id: chipScroll

                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentWidth: width
                    contentHeight: chipGrid.implicitHeight + 20
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds

                    GridLayout {
                        id: chipGrid

                        width: chipScroll.width
                        columns: controller.adaptiveColumns(width, 120, 12)
                        columnSpacing: 12
                        rowSpacing: 12

                        Repeater {
                            model: controller.chips
                            // Wired here, where the panel's controller is in scope, not inside the delegate.
                            onItemAdded: (index, item) => item.activated.connect(() => controller.showExplanation(item.word))

                            IngredientButton {
                                id: chip

                                required property var modelData

                                objectName: "chip_" + chip.modelData.word
                                Layout.fillWidth: true
                                Layout.minimumWidth: 0
                                Layout.preferredWidth: 120
                                word: chip.modelData.word
                                chipColor: chip.modelData.color
                            }
                        }
                    }
                }
            }

            Flickable {
                objectName: "nothingReadCard"
                anchors.fill: parent
                visible: controller.body === DetectionController.NothingRead
                contentWidth: width
                contentHeight: nothingRead.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                ResultCard {
                    id: nothingRead

                    width: parent.width
                    symbol: "text.viewfinder"
                    symbolColor: Theme.orange
                    title: qsTrId("no_text_recognized")
                    detail: qsTrId("adjust_camera")
                }
            }
        }

        // Footer: only when the host can save.
        Button {
            objectName: "saveScanResultButton"
            visible: root.saveEnabled
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.bottomMargin: 12
            padding: Theme.padding
            onClicked: root.saveRequested()

            background: Rectangle {
                radius: 10
                color: Theme.blueFill
            }
            contentItem: Item {
                implicitHeight: Math.ceil(Theme.headline.pixelSize * 1.3)

                Row {
                    anchors.centerIn: parent
                    spacing: Theme.spacing

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "tray.and.arrow.down.fill"
                        size: 17
                        color: Theme.white
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId("save_scan_result")
                        font: Theme.headline
                        color: Theme.white
                    }
                }
            }
        }
    }

    // The explanation sheet, made when a chip opens it and gone when it closes.
    Loader {
        id: explanationLoader

        objectName: "explanationLoader"
        active: controller.explanationShown
        source: "ExplanationSheet.qml"
    }

    Binding {
        target: explanationLoader.item
        property: "additive"
        value: controller.explainedWord
        when: explanationLoader.item !== null
    }

    Binding {
        target: explanationLoader.item
        property: "explanation"
        value: controller.explanationText
        when: explanationLoader.item !== null
    }

    Binding {
        target: explanationLoader.item
        property: "symbol"
        value: controller.explanationSymbol
        when: explanationLoader.item !== null
    }

    Binding {
        target: explanationLoader.item
        property: "symbolColor"
        value: controller.explanationColor
        when: explanationLoader.item !== null
    }

    Connections {
        target: explanationLoader.item
        ignoreUnknownSignals: true

        function onClosed() {
            controller.closeExplanation();
        }
    }
}
