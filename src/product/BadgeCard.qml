import QtQuick
import Ostrel.Platform

// The look of a row of the nutrient summary: a light blur at opacity 0.7 under the row's tint at
// opacity 0.3, rounded by 25, with a faint black shadow of radius 5.
Item {
    id: root

    /// The row's tint (green for positive badges, red for negative ones and additives).
    property color tint: Theme.green

    CardShadow {
        anchors.fill: parent
        cornerRadius: 25
        shadowRadius: 5
        shadowOpacity: 0.33
    }
    BlurBackground {
        anchors.fill: parent
        material: BlurBackground.Light
        radius: 25
        opacity: 0.7
    }
    Rectangle {
        anchors.fill: parent
        radius: 25
        color: root.tint
        opacity: 0.3
    }
}
