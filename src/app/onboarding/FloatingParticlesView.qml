pragma ComponentBehavior: Bound

import QtQuick
import Ostrel.App
import Ostrel.Platform

// The small lights drifting behind the onboarding pages. They are made for the layer's size once it has one,
// stand still for the first interval and then glide to a new spot every 3 s (FloatingParticles holds them).
Item {
    id: root

    objectName: "floatingParticles"

    readonly property alias particles: particles
    property bool started: false

    function appearWhenSized() {
        if (root.started || root.width <= 0 || root.height <= 0)
            return;
        root.started = true;
        particles.generateParticles(root.width, root.height);
        particles.startAnimation(root.width, root.height);
    }

    onWidthChanged: appearWhenSized()
    onHeightChanged: appearWhenSized()
    Component.onCompleted: appearWhenSized()
    Component.onDestruction: particles.stopAnimation()

    FloatingParticles {
        id: particles
    }

    Repeater {
        model: particles

        Item {
            id: particle

            required property real positionX
            required property real positionY
            required property real particleSize
            required property real particleOpacity
            required property real blur

            objectName: "floatingParticle"
            x: positionX
            y: positionY

            // Each glide lasts as long as the interval between moves, so the particles never rest.
            Behavior on x {
                EaseMotion {
                    curve: EaseMotion.EaseInOut
                    seconds: 3
                }
            }
            Behavior on y {
                EaseMotion {
                    curve: EaseMotion.EaseInOut
                    seconds: 3
                }
            }

            // Qt Quick 6.4 has no blur: a faint halo as wide as the blur stands in for the soft edge.
            Rectangle {
                visible: particle.blur > 0.5
                anchors.centerIn: parent
                width: particle.particleSize + 2 * particle.blur
                height: width
                radius: width / 2
                color: "white"
                opacity: particle.particleOpacity * 0.35
            }
            Rectangle {
                anchors.centerIn: parent
                width: particle.particleSize
                height: width
                radius: width / 2
                color: "white"
                opacity: particle.particleOpacity
            }
        }
    }
}
