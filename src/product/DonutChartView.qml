pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Ostrel.Platform

// The nutrition chart's ring: one slice per entry of `slices`, drawn in order so later slices lie on top,
// each growing clockwise from its start while `animationAmount` rises, with its whole percentage halfway
// between the inner and the outer radius. The inner radius is 0.6 of the outer one.
Item {
    id: root

    /// The slices as the chart's controller gives them.
    property var slices: []
    /// Entrance progress of the ring, 0 to 1: how much of each slice is drawn.
    property real animationAmount: 0
    /// Whether the percentages are shown; each fades in 0.1 s after the one before.
    property bool labelsShown: false

    readonly property real outerRadius: Math.min(width, height) / 2
    readonly property real innerRadius: 0.6 * outerRadius
    readonly property real centreX: width / 2
    readonly property real centreY: height / 2

    // Multisampled as a whole, so the ring's edges are smooth (a layer per slice would lose their order).
    layer.enabled: true
    layer.samples: 4

    Repeater {
        model: root.slices

        // Drawn from angle 0 and turned to the slice's start: arcs that cross 0 degrees, as the last slice
        // always does, are cut at 0 when drawn in place.
        Shape {
            id: slice

            required property var modelData
            required property int index

            // A slice wider than a full turn looks like the full turn; the arc cannot draw more than one.
            readonly property real sweep: Math.min(modelData.sweepAngle * root.animationAmount, 360)
            readonly property real endRadians: sweep * Math.PI / 180

            objectName: "donutSlice_" + index
            anchors.fill: parent
            rotation: modelData.startAngle

            ShapePath {
                fillColor: slice.modelData.color
                strokeWidth: -1
                strokeColor: "transparent"

                startX: root.centreX + root.innerRadius
                startY: root.centreY

                PathLine {
                    x: root.centreX + root.outerRadius
                    y: root.centreY
                }
                PathAngleArc {
                    centerX: root.centreX
                    centerY: root.centreY
                    radiusX: root.outerRadius
                    radiusY: root.outerRadius
                    startAngle: 0
                    sweepAngle: slice.sweep
                    moveToStart: false
                }
                PathLine {
                    x: root.centreX + root.innerRadius * Math.cos(slice.endRadians)
                    y: root.centreY + root.innerRadius * Math.sin(slice.endRadians)
                }
                PathAngleArc {
                    centerX: root.centreX
                    centerY: root.centreY
                    radiusX: root.innerRadius
                    radiusY: root.innerRadius
                    startAngle: slice.sweep
                    sweepAngle: -slice.sweep
                    moveToStart: false
                }
            }
        }
    }

    Repeater {
        model: root.slices

        Column {
            id: label

            required property var modelData
            required property int index

            objectName: "donutLabel_" + index
            visible: modelData.showsLabel
            x: root.centreX + root.outerRadius * modelData.labelX - width / 2
            y: root.centreY + root.outerRadius * modelData.labelY - height / 2
            spacing: 2
            opacity: root.labelsShown ? 1 : 0

            Behavior on opacity {
                SequentialAnimation {
                    PauseAnimation {
                        duration: label.index * 100
                    }
                    EaseMotion {
                        curve: EaseMotion.EaseIn
                        seconds: 0.5
                    }
                }
            }

            Text {
                objectName: "percentText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: label.modelData.percent
                font: Theme.systemFont(14, Font.Bold)
                color: "black"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "%"
                font: Theme.systemFont(10, Font.Bold)
                color: "black"
            }
        }
    }
}
