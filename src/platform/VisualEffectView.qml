import QtQuick
import Ostrel.Platform

// A visual effect (in practice a blur material) behind other content, through the blur stand-in: Qt Quick
// 6.4 cannot blur what lies behind an item. Changing effect replaces the one shown.
Item {
    id: root

    /// The effect, one of BlurBackground's materials (BlurBackground.Dark, ...); BlurBackground.None shows
    /// nothing, as an effect view without an effect.
    property int effect: BlurBackground.None
    /// Corner radius of the effect's shape, in points (a clip would only cut it square).
    property real radius: 0

    BlurBackground {
        objectName: "visualEffect"
        anchors.fill: parent
        material: root.effect
        radius: root.radius
        visible: root.effect !== BlurBackground.None
    }
}
