import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Platform

// The scan tab's toolbar button: the barcode symbol and "scan" in a tinted capsule.
AbstractButton {
    id: root

    /// Colour of the symbol and the label.
    property color textColor: Theme.white
    /// Fill of the capsule.
    property color tintFill: Qt.rgba(1, 1, 1, 0.14)
    /// Outline of the capsule.
    property color tintStroke: Qt.rgba(1, 1, 1, 0.18)

    leftPadding: 12
    rightPadding: 12
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 36
    Accessible.name: qsTrId("scan")

    background: Rectangle {
        radius: height / 2
        color: root.tintFill
        border.width: 1
        border.color: root.tintStroke
        opacity: root.down ? 0.6 : 1
    }

    contentItem: Row {
        spacing: 6

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "barcode.viewfinder"
            size: 18
            color: root.textColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("scan")
            font.pixelSize: Theme.caption.pixelSize
            font.weight: Font.DemiBold
            color: root.textColor
            maximumLineCount: 1
        }
    }
}
