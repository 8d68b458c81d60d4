import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Platform
import Ostrel.Scan

// The ingredient-scan screen: the live camera picture, first an instructions card over it, a torch button
// in the top trailing corner, and the results panel that slides up once something was recognised. The
// results belong to the host (detections), so they outlive the screen. Rules: IngredientScanController.
Item {
    id: root

    /// The results: the recognition publishes into them, retry clears them. Owned by the host.
    property TextDetections detections
    /// Whether the results panel offers to save the result.
    property bool saveEnabled: false
    /// Whether the camera and the recognition run; the host binds it to whether the screen is shown.
    property bool active: visible
    /// The camera source; the configured one unless set.
    property string cameraSource: ScanServices.cameraSource
    /// Height at the bottom that the host's bars cover (the tab bar), in points: the results panel ends above.
    property real bottomInset: 0
    /// The screen's rules, for tests.
    readonly property IngredientScanController controller: controller

    /// The user saves the result: text is the detected text as it is now.
    signal saveScanResult(string text)

    objectName: "cameraView"

    IngredientScanController {
        id: controller

        detections: root.detections
        saveEnabled: root.saveEnabled
        cameraSource: root.cameraSource
        active: root.active
        onSaveScanResult: text => root.saveScanResult(text)
    }

    // The picture, or the reason there is none. While the instructions card is up, the card gives that reason:
    // under the card's dimming it would sit behind the instructions. It comes back once the card has faded.
    CameraPreview {
        objectName: "ingredientCameraPreview"
        anchors.fill: parent
        camera: controller.camera
        showsMessage: controller.cameraMessageOnPreview && !instructions.visible
    }

    // The torch corner, under the instructions card while that is up.
    AbstractButton {
        id: torchButton

        objectName: "ingredientTorchButton"
        z: 0
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 40
        anchors.rightMargin: 40
        width: 50
        height: 50
        // Without a torch the button stays, greyed and off: it never claims a state the device does not have.
        enabled: controller.torchAvailable
        opacity: enabled ? 1 : 0.45
        scale: controller.torchOn ? 1.1 : 1
        Accessible.name: qsTrId("torch")
        Accessible.role: Accessible.CheckBox
        Accessible.checkable: true
        Accessible.checked: controller.torchOn
        onClicked: controller.toggleTorch()

        Behavior on scale {
            SpringMotion {
                response: 0.3
                dampingFraction: 0.6
            }
        }

        background: Item {
            // The shadow: black at 0.3, 2 down.
            Rectangle {
                width: parent.width
                height: parent.height
                y: 2
                radius: width / 2
                color: Qt.rgba(0, 0, 0, 0.3)
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Qt.rgba(0, 0, 0, 0.6)

                VisualEffectView {
                    anchors.fill: parent
                    radius: width / 2
                    effect: BlurBackground.Dark
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.2)
            }
        }

        contentItem: Item {
            SymbolIcon {
                objectName: "ingredientTorchSymbol"
                anchors.centerIn: parent
                name: controller.torchSymbol
                size: 20
                color: controller.torchOn ? Theme.yellow : Theme.white
            }
        }
    }

    // The instructions card, over everything but the results panel; it takes every tap while up.
    Item {
        id: instructions

        objectName: "instructionsCard"
        z: 5
        anchors.fill: parent
        opacity: controller.instructionsShown ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            EaseMotion {}
        }

        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.7)
        }

        MouseArea {
            anchors.fill: parent
        }

        // The card's content stands clear of the host's bars and scrolls where the window is too low for it.
        Flickable {
            id: cardScroll

            objectName: "instructionsScroll"
            anchors.fill: parent
            anchors.bottomMargin: root.bottomInset
            contentWidth: width
            contentHeight: Math.max(height, cardContent.height)
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height + 0.5
            clip: true
            // A window grown back leaves nothing to scroll.
            onContentHeightChanged: returnToBounds()

            ScrollIndicator.vertical: ScrollIndicator {
                active: cardScroll.interactive
                // Light, as everything on the card's dimming.
                palette.mid: Theme.white
            }

            Column {
                id: cardContent

                // Centred in the room while it fits; from the top, scrolling, where it does not.
                x: Math.round((cardScroll.width - width) / 2)
                y: Math.max(0, Math.round((cardScroll.height - height) / 2))
                width: Math.min(cardScroll.width, 520)
                topPadding: 40
                bottomPadding: 40
                leftPadding: 20
                rightPadding: 20
                spacing: 30

                Column {
                    width: parent.width - parent.leftPadding - parent.rightPadding
                    spacing: 25

                    SymbolIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "camera.viewfinder"
                        size: 60
                        color: Theme.white
                    }

                    Text {
                        objectName: "instructionsTitle"
                        width: parent.width
                        leftPadding: Theme.padding
                        rightPadding: Theme.padding
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: qsTrId("ingredient_scan")
                        font: Theme.withWeight(Theme.title, Font.Bold)
                        color: Theme.white
                    }

                    // Without a camera the card says so itself, first, in a box of its own: on a low window the
                    // instructions below it may need scrolling to, and they speak of a camera that is not there.
                    Rectangle {
                        objectName: "cardCameraMessage"
                        visible: controller.cameraMessageInCard
                        width: parent.width
                        height: cardMessageRow.implicitHeight + 2 * Theme.padding
                        radius: 10
                        color: Qt.rgba(1, 1, 1, 0.1)

                        Row {
                            id: cardMessageRow

                            x: Theme.padding
                            y: Theme.padding
                            width: parent.width - 2 * Theme.padding
                            spacing: 15

                            Item {
                                width: 30
                                height: 30

                                SymbolIcon {
                                    anchors.centerIn: parent
                                    name: "camera"
                                    size: 22
                                    color: Theme.white
                                }
                            }
                            Text {
                                objectName: "cardCameraMessageText"
                                width: cardMessageRow.width - 30 - cardMessageRow.spacing
                                anchors.verticalCenter: parent.verticalCenter
                                wrapMode: Text.Wrap
                                text: controller.cameraMessageKey.length > 0 ? qsTrId(controller.cameraMessageKey) : ""
                                font: Theme.withWeight(Theme.subheadline, Font.DemiBold)
                                color: Theme.white
                            }
                        }
                    }

                    Rectangle {
                        width: parent.width
                        height: rows.implicitHeight + 2 * Theme.padding
                        radius: 10
                        color: Qt.rgba(1, 1, 1, 0.1)

                        Column {
                            id: rows

                            x: Theme.padding
                            y: Theme.padding
                            width: parent.width - 2 * Theme.padding
                            spacing: 15

                            Repeater {
                                model: controller.instructionRows

                                Row {
                                    id: row

                                    required property var modelData

                                    width: parent ? parent.width : 0
                                    spacing: 15

                                    Rectangle {
                                        width: 30
                                        height: 30
                                        radius: 15
                                        color: Theme.blueFill

                                        Text {
                                            anchors.centerIn: parent
                                            text: row.modelData.number
                                            font: Theme.headline
                                            color: Theme.white
                                        }
                                    }
                                    Text {
                                        objectName: "text_" + row.modelData.textKey
                                        width: row.width - 30 - row.spacing
                                        wrapMode: Text.Wrap
                                        text: qsTrId(row.modelData.textKey)
                                        font: Theme.subheadline
                                        color: Theme.white
                                    }
                                }
                            }
                        }
                    }
                }

                Button {
                    objectName: "gotItButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    padding: Theme.padding
                    onClicked: controller.dismissInstructions()

                    background: Rectangle {
                        radius: 8
                        color: Theme.blueFill
                    }
                    contentItem: Text {
                        text: qsTrId("got_it")
                        font: Theme.body
                        color: Theme.white
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
            }
        }
    }

    // The results panel, above everything.
    HalfSheetView {
        objectName: "detectionSheet"
        z: 10
        anchors.fill: parent
        isPresented: controller.sheetShown
        heightFraction: 0.5
        bottomInset: root.bottomInset

        DetectionViewBody {
            anchors.fill: parent
            detectedText: controller.detectedText
            crossContactWords: controller.crossContactWords
            saveEnabled: controller.saveEnabled
            onDismissRequested: controller.closeSheet()
            onRetryRequested: controller.resetDetection()
            onSaveRequested: controller.save()
        }
    }
}
