import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Platform
import Ostrel.Scan

// The round torch switch over a scanner's camera picture. It shows the torch as the device has it and is
// there only while the running camera has a torch; the host places it (bottom trailing, 20 from the edges,
// over the barcode scanner).
AbstractButton {
    id: root

    /// The camera whose torch this switches.
    property CameraController camera
    /// Symbol while the torch is on.
    property alias symbolWhenOn: controller.symbolWhenOn
    /// Colour of the symbol.
    property color foregroundColor: Theme.white
    /// Fill of the circle behind the symbol.
    property color backgroundColor: Qt.rgba(0, 0, 0, 0.75)
    /// The button's rules, for tests and hosts that read its state.
    readonly property TorchButtonController controller: controller

    objectName: "torchButton"
    implicitWidth: 44
    implicitHeight: 44
    // Not merely transparent: a hidden button must not take taps meant for the picture under it.
    visible: controller.shown
    opacity: controller.shown ? 1 : 0
    Accessible.name: qsTrId(controller.accessibleNameKey)
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: controller.on
    onClicked: controller.toggle()

    TorchButtonController {
        id: controller

        camera: root.camera
    }

    background: Rectangle {
        radius: width / 2
        color: root.backgroundColor
    }

    contentItem: Item {
        SymbolIcon {
            objectName: "torchSymbol"
            anchors.centerIn: parent
            size: 20
            name: controller.symbol
            color: root.foregroundColor
        }
    }
}
