import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Platform

// The compare tab's link to the badge page of the two picked products, drawn in the tab's accent colour.
AbstractButton {
    id: root

    /// The accent colour: the tab's text colour.
    property color textColor: Theme.black

    objectName: "compareLink"
    leftPadding: Theme.padding
    rightPadding: Theme.padding
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 44
    Accessible.name: qsTrId("compare")

    contentItem: Text {
        text: qsTrId("compare")
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font: Theme.headline
        color: root.textColor
    }
}
