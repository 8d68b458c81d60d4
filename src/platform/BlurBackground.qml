import QtQuick

// Stand-in for the platform's blur materials and blur effects.
//
// Qt Quick 6.4 cannot blur what lies behind an item (no backdrop filter; MultiEffect arrives in
// 6.5 and only blurs its own source), so every material is a translucent tinted layer: light
// materials a near-white veil whose opacity grows from ultra-thin to thick, the dark effect a
// near-black veil. Callers keep the opacity the screen asks for on top of it (for example a light
// blur "at opacity 0.7"), so the relation between screens stays as designed.
Rectangle {
    id: root

    enum Material {
        None,
        Light,
        ExtraLight,
        Dark,
        UltraThin,
        Thin,
        Regular,
        Thick
    }

    /// Which blur this stands in for; None shows nothing, like an effect view without an effect.
    property int material: BlurBackground.Regular

    color: {
        switch (root.material) {
        case BlurBackground.Light:
            return Qt.rgba(0.97, 0.97, 0.97, 0.82);
        case BlurBackground.ExtraLight:
            return Qt.rgba(1, 1, 1, 0.9);
        case BlurBackground.Dark:
            return Qt.rgba(0.11, 0.11, 0.12, 0.78);
        case BlurBackground.UltraThin:
            return Qt.rgba(0.98, 0.98, 0.98, 0.4);
        case BlurBackground.Thin:
            return Qt.rgba(0.98, 0.98, 0.98, 0.55);
        case BlurBackground.Regular:
            return Qt.rgba(0.97, 0.97, 0.97, 0.72);
        case BlurBackground.Thick:
            return Qt.rgba(0.96, 0.96, 0.96, 0.86);
        default:
            return "transparent";
        }
    }
}
