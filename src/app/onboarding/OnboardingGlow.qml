import QtQuick
import QtQuick.Shapes

// A large soft light of the onboarding background: a disc as wide as the item, its colour strongest in the
// centre and clear at the rim.
//
// The light is blurred on the platform; Qt Quick 6.4 has no blur (MultiEffect arrives in 6.5). Blurring a disc
// that already fades to clear at its rim mostly rounds the peak of its straight fall-off, so the stops below
// shape that rounded bell instead.
Shape {
    id: root

    /// Colour at the centre, its opacity included.
    property color color: "white"

    ShapePath {
        strokeWidth: -1
        strokeColor: "transparent"
        fillGradient: RadialGradient {
            centerX: root.width / 2
            centerY: root.height / 2
            centerRadius: root.width / 2
            focalX: root.width / 2
            focalY: root.height / 2
            focalRadius: 0

            GradientStop {
                position: 0
                color: root.color
            }
            GradientStop {
                position: 0.3
                color: Qt.rgba(root.color.r, root.color.g, root.color.b, root.color.a * 0.72)
            }
            GradientStop {
                position: 0.65
                color: Qt.rgba(root.color.r, root.color.g, root.color.b, root.color.a * 0.3)
            }
            GradientStop {
                position: 1
                color: Qt.rgba(root.color.r, root.color.g, root.color.b, 0)
            }
        }

        startX: 0
        startY: 0
        PathLine {
            x: root.width
            y: 0
        }
        PathLine {
            x: root.width
            y: root.height
        }
        PathLine {
            x: 0
            y: root.height
        }
        PathLine {
            x: 0
            y: 0
        }
    }
}
