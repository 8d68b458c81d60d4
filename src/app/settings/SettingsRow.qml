import QtQuick
import QtQuick.Templates as T
import Ostrel.Platform

// One row of a settings section: at least 44 points high, with the default padding at both ends and a hairline
// under it up to the next row. A tappable row lights up under the pointer and while pressed, and takes the
// keyboard focus; the others only hold what they show.
T.AbstractButton {
    id: row

    /// Whether a tap means something: the row then highlights and can be reached by the keyboard.
    property bool tappable: false
    /// The first and last rows of a section follow the rounded corners of its card; the last has no hairline.
    property bool first: false
    property bool last: false
    /// Where the hairline starts, from the leading edge (under the text rather than the symbol).
    property real separatorInset: Theme.padding

    readonly property color highlight: !row.tappable ? Theme.clear
        : row.down ? Theme.systemGray4 : row.hovered ? Theme.systemGray6 : Theme.clear

    width: parent ? parent.width : implicitWidth
    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(44, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: Theme.padding
    rightPadding: Theme.padding
    topPadding: 11
    bottomPadding: 11
    hoverEnabled: tappable
    focusPolicy: tappable ? Qt.StrongFocus : Qt.NoFocus

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: row.first || row.last ? 10 : 0
            color: row.highlight
            border.width: row.visualFocus ? 2 : 0
            border.color: Theme.blue
        }
        // Square corners towards the neighbouring rows.
        Rectangle {
            visible: row.first && !row.last
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.height / 2
            color: row.highlight
        }
        Rectangle {
            visible: row.last && !row.first
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: parent.height / 2
            color: row.highlight
        }
        Rectangle {
            visible: !row.last
            anchors.left: parent.left
            anchors.leftMargin: row.separatorInset
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 0.5
            color: Theme.separator
        }
    }
}
