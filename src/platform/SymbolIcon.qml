import QtQuick
import Ostrel.Platform

// A platform symbol drawn from the bundled icon set in one colour, sized like the font size the
// platform would give the symbol. An unknown name draws a dashed placeholder (and logs once).
Item {
    id: root

    /// The platform's symbol name, for example "house" or "checkmark.circle.fill"; empty draws nothing.
    property string name
    /// Colour of the symbol's strokes (and fills, for ".fill" symbols).
    property color color: Theme.primary
    /// Width and height of the symbol's square, in points.
    property real size: 17
    /// Whether the name is a symbol of the bundled map (false draws the placeholder).
    readonly property bool known: Icons.contains(name)
    /// Loading state of the drawn image (Image.Ready once drawn).
    readonly property alias status: image.status

    implicitWidth: size
    implicitHeight: size

    Image {
        id: image

        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        smooth: true
        // Drawn at device pixels so the vector stays sharp on dense screens.
        sourceSize.width: Math.max(1, Math.ceil(root.width * Screen.devicePixelRatio))
        sourceSize.height: Math.max(1, Math.ceil(root.height * Screen.devicePixelRatio))
        source: root.name.length > 0 ? Icons.tintedSource(root.name, root.color) : ""
    }
}
