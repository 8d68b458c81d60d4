import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Platform

// The wide button at the foot of the report's sheets: a localised text in white on a rounded fill.
AbstractButton {
    id: root

    /// Localisation key of the text.
    property string textKey
    /// The fill: one of the theme's fills made for white text (greenFill, blueFill, ...), so the text reads.
    property color fill: Theme.blueFill
    /// Whether to show work under way beside the text (a report on its way).
    property bool busy: false

    padding: Theme.padding
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    Accessible.name: qsTrId(root.textKey)

    background: Rectangle {
        radius: 14
        color: root.fill
        opacity: root.down ? 0.8 : 1

        // The keyboard's place, when it came by Tab: the blue ring, 2 wide, of the form's other controls, set
        // just outside the fill, where it shows on the sheet's white whatever the fill (inside, a light ring
        // read as the button shrinking, and a blue one would vanish on the blue fill).
        Rectangle {
            objectName: "prominentButtonFocusRing"
            anchors.fill: parent
            anchors.margins: -4
            radius: parent.radius + 4
            color: "transparent"
            border.width: 2
            border.color: Theme.blue
            visible: root.visualFocus
        }
    }

    contentItem: Text {
        text: qsTrId(root.textKey)
        font: Theme.headline
        color: Theme.white
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        // Room on both sides for the indicator, so the text stays in the middle.
        leftPadding: root.busy ? 28 : 0
        rightPadding: root.busy ? 28 : 0
    }

    // Beside the text, at its start.
    BusyIndicator {
        objectName: "prominentButtonBusy"
        readonly property Text label: root.contentItem as Text
        x: label ? label.x + (label.width - label.contentWidth) / 2 - width - 8 : 0
        anchors.verticalCenter: parent.verticalCenter
        visible: root.busy
        running: root.busy
        implicitWidth: 20
        implicitHeight: 20
        padding: 0
    }
}
