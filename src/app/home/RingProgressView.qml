import QtQuick
import QtQuick.Shapes
import Ostrel.Platform

// A value between 0 and 1 as a gradient arc over a grey track, with the value in whole per cent in the
// middle. A new value shows at once in the label; the arc moves to it, eased in and out over `duration`,
// and turns with it: after a change to v it begins v × 360 degrees clockwise from twelve o'clock and runs
// v × 360 degrees further, its gradient turning along.
Item {
    id: root

    /// The value to show: 0 is an empty ring, 1 a full one. The caller owns it; the ring never writes it.
    property real progress: 0
    /// The value in whole per cent for the label. Callers that know the counts behind the value give the
    /// percentage computed from them: the value times 100 in floating point falls just below some whole
    /// numbers (0.58 gives 57.99...), which the default here cuts to one less.
    property int percent: Math.trunc(progress * 100)
    /// The arc's gradient: the first colour at the top of the ring's square, the last at its bottom (colours
    /// between them are not drawn; the screens give two).
    property var colors: [Theme.red, Theme.pink]
    /// Width and height of the square the ring is drawn in, in points; the stroke is centred on its edge.
    property real size: 100
    /// Stroke width of the track and the arc, in points.
    property real lineWidth: 10
    /// Length of the arc's move to a new value, in seconds.
    property real duration: 1.0
    /// Colour of the percentage.
    property color textColor: Theme.black
    /// Colour of the track under the arc.
    property color trackColor: Theme.withOpacity(Theme.gray, 0.3)

    /// The value the arc moves to and the label shows; changes only when `progress` does.
    property real animatedProgress: 0
    /// Where the arc is turned to, in degrees clockwise: −90 puts the start of an arc at twelve o'clock.
    property real arcRotation: -90
    /// The percentage the label shows; taken with the value.
    property int shownPercent: 0

    // What is drawn this frame: the two values above on their way, eased.
    property real drawnProgress: animatedProgress
    property real drawnRotation: arcRotation

    readonly property real centre: (size + lineWidth) / 2
    readonly property real middleRadius: size / 2

    /// Takes the caller's value: the label at once, the arc over the animation. An unchanged value moves
    /// nothing.
    function animateTo() {
        root.animatedProgress = root.progress;
        root.arcRotation = root.progress * 360 - 90;
        root.shownPercent = root.percent;
    }

    onProgressChanged: animateTo()
    onPercentChanged: animateTo()

    implicitWidth: size
    implicitHeight: size

    Behavior on drawnProgress {
        EaseMotion {
            curve: EaseMotion.EaseInOut
            seconds: root.duration
        }
    }
    Behavior on drawnRotation {
        EaseMotion {
            curve: EaseMotion.EaseInOut
            seconds: root.duration
        }
    }

    // The stroke is centred on the square's edge, so half of it lies outside: the drawing is that much larger,
    // and multisampled as a whole so the edges are smooth (a layer clips to its item).
    Item {
        id: drawing

        anchors.centerIn: parent
        width: root.size + root.lineWidth
        height: root.size + root.lineWidth
        layer.enabled: true
        layer.samples: 4

        Shape {
            objectName: "ringTrack"
            anchors.fill: parent

            ShapePath {
                strokeColor: root.trackColor
                strokeWidth: root.lineWidth
                fillColor: "transparent"
                capStyle: ShapePath.FlatCap
                joinStyle: ShapePath.MiterJoin
                miterLimit: 10

                PathAngleArc {
                    centerX: root.centre
                    centerY: root.centre
                    radiusX: root.middleRadius
                    radiusY: root.middleRadius
                    startAngle: 0
                    sweepAngle: 360
                }
            }
        }

        // Qt Quick 6.4 strokes only in one colour, so the arc is the outline of its stroke, filled with the
        // gradient: the outer edge, the round cap at the end, the inner edge back, the round cap at the start.
        // It is drawn from three o'clock clockwise and turned as a whole.
        Shape {
            id: arc

            // A closed turn would end where it starts and draw nothing: a full ring stops just short.
            readonly property real sweep: Math.min(root.drawnProgress, 0.99999) * 360
            readonly property real endRadians: sweep * Math.PI / 180
            readonly property real halfWidth: root.lineWidth / 2

            objectName: "ringArc"
            anchors.fill: parent
            rotation: root.drawnRotation
            visible: root.drawnProgress > 0

            ShapePath {
                strokeWidth: -1
                strokeColor: "transparent"
                fillRule: ShapePath.WindingFill
                fillGradient: LinearGradient {
                    x1: root.centre
                    y1: root.centre - root.middleRadius
                    x2: root.centre
                    y2: root.centre + root.middleRadius

                    GradientStop {
                        position: 0
                        color: root.colors.length > 0 ? root.colors[0] : "transparent"
                    }
                    GradientStop {
                        position: 1
                        color: root.colors.length > 0 ? root.colors[root.colors.length - 1] : "transparent"
                    }
                }

                startX: root.centre + root.middleRadius + arc.halfWidth
                startY: root.centre

                PathAngleArc {
                    centerX: root.centre
                    centerY: root.centre
                    radiusX: root.middleRadius + arc.halfWidth
                    radiusY: root.middleRadius + arc.halfWidth
                    startAngle: 0
                    sweepAngle: arc.sweep
                    moveToStart: false
                }
                PathAngleArc {
                    centerX: root.centre + root.middleRadius * Math.cos(arc.endRadians)
                    centerY: root.centre + root.middleRadius * Math.sin(arc.endRadians)
                    radiusX: arc.halfWidth
                    radiusY: arc.halfWidth
                    startAngle: arc.sweep
                    sweepAngle: 180
                    moveToStart: false
                }
                PathAngleArc {
                    centerX: root.centre
                    centerY: root.centre
                    radiusX: root.middleRadius - arc.halfWidth
                    radiusY: root.middleRadius - arc.halfWidth
                    startAngle: arc.sweep
                    sweepAngle: -arc.sweep
                    moveToStart: false
                }
                PathAngleArc {
                    centerX: root.centre + root.middleRadius
                    centerY: root.centre
                    radiusX: arc.halfWidth
                    radiusY: arc.halfWidth
                    startAngle: 180
                    sweepAngle: 180
                    moveToStart: false
                }
            }
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 0

        Text {
            objectName: "ringPercent"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.shownPercent
            font: Theme.systemFont(root.size * 0.3, Font.Bold)
            color: root.textColor
        }
        Text {
            objectName: "ringPercentSign"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "%"
            font: Theme.systemFont(root.size * 0.15, Font.Bold)
            color: root.textColor
        }
    }
}
