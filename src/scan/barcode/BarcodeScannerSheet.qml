import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Platform
import Ostrel.Scan

// The barcode scanner: the camera picture with a viewfinder, the torch switch at the bottom trailing
// corner and a close button. While active the camera runs and the first EAN-13 or EAN-8 code read is
// reported once; a camera that fails is reported as an error. A successful read flashes the picture.
Item {
    id: root

    objectName: "barcodeScannerSheet"

    /// Whether the sheet is open: the camera runs and codes are read only then.
    property bool active: false
    /// The configured camera source, handed down by the page.
    property string cameraSource
    /// Whether the torch should be on; the owner keeps it across openings (see torchWished).
    property bool torchRequested: false
    /// The one code read while open.
    signal codeRead(string code)
    /// The scanner failed; description is in the user's language.
    signal failed(string description)
    /// The close button or Escape.
    signal closeRequested
    /// The user switched the torch: the owner keeps on as its wish.
    signal torchWished(bool on)

    readonly property alias camera: camera
    readonly property alias controller: controller

    focus: true
    Keys.onEscapePressed: root.closeRequested()

    CameraController {
        id: camera

        source: root.cameraSource
        torchRequested: root.torchRequested
        onTorchRequestedChanged: root.torchWished(camera.torchRequested)
    }

    BarcodeScannerController {
        id: controller

        camera: camera
        active: root.active
        onCodeRead: code => {
            flash.restart();
            root.codeRead(code);
        }
        onFailed: description => root.failed(description)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.black
    }

    CameraPreview {
        objectName: "scannerPreview"
        anchors.fill: parent
        camera: camera
    }

    ViewfinderOutline {
        objectName: "scannerViewfinder"
        anchors.fill: parent
        visible: controller.unavailableKey.length === 0
    }

    // White words over whatever the camera sees: on a plate of black at 0.65, as under the close button, on
    // which they read at 7:1 even over a white picture (on the picture itself, a light one left them at 2.4:1).
    Rectangle {
        objectName: "scannerHintPlate"
        visible: hint.visible
        anchors.centerIn: hint
        width: hint.contentWidth + 2 * 12
        height: hint.contentHeight + 2 * 6
        radius: 10
        color: Qt.rgba(0, 0, 0, 0.65)
    }

    Text {
        id: hint

        objectName: "scannerHint"
        visible: controller.unavailableKey.length === 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 110
        width: parent.width - 2 * 40
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTrId("scan_barcode_hint")
        font: Theme.subheadline
        color: Theme.white
    }

    // Stand-in for the phone's vibration on a successful read.
    Rectangle {
        id: flashLayer

        objectName: "scannerFlash"
        anchors.fill: parent
        color: Theme.white
        opacity: 0

        SequentialAnimation {
            id: flash

            NumberAnimation {
                target: flashLayer
                property: "opacity"
                to: 0.7
                duration: 60
            }
            NumberAnimation {
                target: flashLayer
                property: "opacity"
                to: 0
                duration: 240
                easing.type: Easing.OutQuad
            }
        }
    }

    TorchButton {
        objectName: "scannerTorchButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        camera: camera
        symbolWhenOn: "flashlight.on.fill"
        foregroundColor: Theme.white
        backgroundColor: Qt.rgba(0, 0, 0, 0.75)
    }

    AbstractButton {
        objectName: "scannerCloseButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 16
        anchors.rightMargin: 16
        width: 44
        height: 44
        Accessible.name: qsTrId("close")
        onClicked: root.closeRequested()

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
