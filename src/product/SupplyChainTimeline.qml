pragma ComponentBehavior: Bound

import QtQuick
import Ostrel.Platform

// The supply-chain card's timeline, 60 high: one node per step that has a value, the nodes sharing the
// row with a flexible gap between neighbours, over a faint line through the circles.
Item {
    id: root

    /// The steps that have a value, in order (as the card's controller gives them).
    property var steps: []

    implicitHeight: 60

    Rectangle {
        objectName: "timelineLine"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -10
        height: 2
        color: Qt.rgba(1, 1, 1, 0.3)
    }

    // Nodes and the gaps between them share the row equally: node, gap, node, gap, node.
    Row {
        anchors.fill: parent

        Repeater {
            id: slots

            model: Math.max(0, 2 * root.steps.length - 1)

            Item {
                id: slot

                required property int index

                readonly property bool isNode: index % 2 === 0
                readonly property var step: isNode ? root.steps[index / 2] : null

                objectName: isNode ? "timelineNode_" + step.key : "timelineSpacer"
                width: root.width / slots.count
                height: root.height

                Column {
                    visible: slot.isNode
                    anchors.centerIn: parent
                    width: parent.width
                    spacing: Theme.spacing

                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 20
                        height: 20
                        radius: 10
                        color: slot.step ? slot.step.color : "transparent"
                        border.color: "white"
                        border.width: 2
                    }
                    Text {
                        objectName: "nodeLabel"
                        width: parent.width
                        topPadding: 4
                        horizontalAlignment: Text.AlignHCenter
                        text: slot.step ? qsTrId(slot.step.nodeLabelKey) : ""
                        elide: Text.ElideRight
                        font: Theme.caption
                        color: "white"
                    }
                }
            }
        }
    }
}
