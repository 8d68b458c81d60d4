import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.Platform
import Ostrel.Product

// The home screen's button to the map of vegan places: the map symbol, its title and a chevron, in white on
// a green-to-blue gradient with rounded corners and a soft shadow. The page hands it its colours (the home
// controller's, chosen so the title stays readable).
AbstractButton {
    id: root

    /// The gradient's colour at the leading and at the trailing edge.
    required property color leadingColor
    required property color trailingColor
    /// The colour of the title and the symbols.
    required property color contentColor

    objectName: "homeMapButton"
    text: qsTrId("nearby_vegan_places")
    padding: Theme.padding
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(implicitContentHeight + topPadding + bottomPadding, 44)
    Accessible.name: root.text

    background: Item {
        CardShadow {
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.bottomMargin: -3
            cornerRadius: 15
            shadowRadius: 5
            shadowOpacity: 0.1
        }
        Rectangle {
            anchors.fill: parent
            radius: 15
            gradient: Gradient {
                orientation: Gradient.Horizontal

                GradientStop {
                    position: 0
                    color: root.leadingColor
                }
                GradientStop {
                    position: 1
                    color: root.trailingColor
                }
            }
        }
        // Pressed: a veil over the whole button, as the platform dims a pressed button.
        Rectangle {
            anchors.fill: parent
            radius: 15
            color: Theme.black
            opacity: root.down ? 0.15 : 0
        }
    }

    contentItem: RowLayout {
        spacing: Theme.spacing

        SymbolIcon {
            objectName: "homeMapSymbol"
            name: "map"
            size: 24
            color: root.contentColor
        }
        Text {
            Layout.fillWidth: true
            text: root.text
            font: Theme.headline
            color: root.contentColor
            elide: Text.ElideRight
        }
        SymbolIcon {
            name: "chevron.right"
            size: 14
            color: root.contentColor
        }
    }
}
