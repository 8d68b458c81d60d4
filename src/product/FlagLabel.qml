import QtQuick
import Ostrel.Platform
import Ostrel.Product

// One country's flag emoji in the large title size, tilted and enlarged a little over a soft shadow.
Item {
    id: root

    /// The country the flag stands for.
    property string countryName
    /// The flag emoji.
    property string flag

    signal tapped

    implicitWidth: glyph.implicitWidth
    implicitHeight: glyph.implicitHeight
    // Both about the centre, as the item's default transform origin is.
    scale: 1.2
    rotation: 5

    Behavior on scale {
        SpringMotion {
            response: 0.5
            dampingFraction: 0.5
        }
    }
    Behavior on rotation {
        SpringMotion {
            response: 0.5
            dampingFraction: 0.5
        }
    }

    TextShadow {
        // Black at opacity 0.3, blur radius 5, five points right and down of the flag.
        x: 5 - margin
        y: 5 - margin
        width: glyph.width + 2 * margin
        height: glyph.height + 2 * margin
        text: glyph.text
        font: glyph.font
        color: Qt.rgba(0, 0, 0, 0.3)
        radius: 5
    }

    Text {
        id: glyph

        objectName: "flagText"
        text: root.flag
        textFormat: Text.PlainText
        font.pixelSize: Theme.largeTitle.pixelSize
    }

    TapHandler {
        onTapped: root.tapped()
    }
}
