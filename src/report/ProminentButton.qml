import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Platform

// The wide button at the foot of the report's sheets: a localised text in white on a rounded fill.
AbstractButton {
    id: root

    /// Localisation key of the text.
    property string textKey
    /// The fill.
    property color fill: Theme.blue

    padding: Theme.padding
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    Accessible.name: qsTrId(root.textKey)

    background: Rectangle {
        radius: 14
        color: root.fill
        opacity: root.down ? 0.8 : 1
    }

    contentItem: Text {
        text: qsTrId(root.textKey)
        font: Theme.headline
        color: Theme.white
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
    }
}
