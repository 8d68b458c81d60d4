pragma ComponentBehavior: Bound

import QtQuick
import Ostrel.Platform

// The onboarding page dots: one white capsule per page, the current one wide and opaque, the others narrow and
// faint. A change of page lets the wide capsule spring to its new place.
Row {
    id: root

    objectName: "pageIndicator"

    /// How many capsules.
    property int numberOfPages
    /// The page whose capsule is wide (0-based).
    property int currentPage

    spacing: 8

    Repeater {
        model: root.numberOfPages

        Rectangle {
            required property int index

            readonly property bool current: index === root.currentPage

            objectName: "pageDot_" + index
            width: current ? 24 : 8
            height: 8
            radius: 4
            color: "white"
            opacity: current ? 1 : 0.4

            Behavior on width {
                SpringMotion {
                    response: 0.4
                    dampingFraction: 0.7
                }
            }
            Behavior on opacity {
                SpringMotion {
                    response: 0.4
                    dampingFraction: 0.7
                }
            }
        }
    }
}
