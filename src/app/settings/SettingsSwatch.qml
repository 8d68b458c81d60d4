import QtQuick
import QtQuick.Templates as T
import Ostrel.Platform

// One theme of the background strip: a 30-point circle of the theme's gradient, with a checkmark on the theme
// in use.
T.AbstractButton {
    id: swatch

    /// The theme's raw value ("White" ... "Black").
    property string name
    /// The gradient's top, middle and bottom colours.
    property color topColor
    property color middleColor
    property color bottomColor
    /// Whether this is the theme in use.
    property bool selected: false
    /// Colour of the checkmark.
    property color checkmarkColor: Theme.white

    objectName: "swatch_" + name
    implicitWidth: 30
    implicitHeight: 40
    topPadding: 5
    bottomPadding: 5
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: swatch.name
    Accessible.role: Accessible.RadioButton
    Accessible.checked: swatch.selected

    contentItem: Item {
        Rectangle {
            objectName: "swatchCircle"
            anchors.centerIn: parent
            width: 30
            height: 30
            radius: 15
            // The white theme would vanish on the white card without an edge.
            border.width: swatch.visualFocus ? 2 : 0.5
            border.color: swatch.visualFocus ? Theme.blue : Theme.separator
            scale: swatch.down ? 0.9 : 1
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: swatch.topColor
                }
                GradientStop {
                    position: 0.5
                    color: swatch.middleColor
                }
                GradientStop {
                    position: 1
                    color: swatch.bottomColor
                }
            }

            Behavior on scale {
                SpringMotion {
                    response: 0.25
                    dampingFraction: 0.7
                }
            }
        }
        SymbolIcon {
            objectName: "swatchCheckmark"
            anchors.centerIn: parent
            visible: swatch.selected
            name: "checkmark"
            color: swatch.checkmarkColor
            size: 20

            // Bold: the symbol set has a single stroke weight, so two copies shifted by a fraction of a point
            // widen the stroke.
            SymbolIcon {
                x: 0.8
                name: "checkmark"
                color: swatch.checkmarkColor
                size: 20
            }
            SymbolIcon {
                y: 0.8
                name: "checkmark"
                color: swatch.checkmarkColor
                size: 20
            }
        }
    }
}
