pragma ComponentBehavior: Bound

import QtQuick

// A soft shadow around a rounded card, drawn behind it.
//
// Qt Quick 6.4 has no blur for an item's shadow (MultiEffect arrives in 6.5), so the shadow is a set of
// one-point rings outside the card, fading out over the radius the way a blurred edge does (about half
// the shadow's opacity at the edge). Only rings: a filled layer would show through translucent cards and
// grey them.
Item {
    id: root

    /// Corner radius of the card the shadow belongs to.
    property real cornerRadius: 0
    /// How far the shadow spreads beyond the card, in points.
    property real shadowRadius: 5
    /// Opacity of the shadow it stands for (the colour's opacity before blurring).
    property real shadowOpacity: 0.33
    /// Colour of the shadow.
    property color shadowColor: "black"

    readonly property int rings: Math.max(1, Math.round(root.shadowRadius))

    Repeater {
        model: root.rings

        Rectangle {
            required property int index

            readonly property real fade: 1 - index / root.rings

            anchors.fill: parent
            anchors.margins: -(index + 1)
            radius: root.cornerRadius + index + 1
            color: "transparent"
            border.width: 1
            border.color: root.shadowColor
            opacity: root.shadowOpacity * 0.5 * fade * fade
        }
    }
}
