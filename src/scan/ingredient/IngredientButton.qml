import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Platform
import Ostrel.Scan

// A flagged word as a coloured chip with an info mark. A tap shrinks it for a moment (its controller's
// press), then raises activated.
AbstractButton {
    id: root

    /// The word, shown verbatim.
    property string word
    /// The chip's colour.
    property color chipColor: Theme.blue
    /// The press, for tests.
    readonly property IngredientButtonController press: press

    /// The tap is done: show what the word means.
    signal activated

    leftPadding: 12
    rightPadding: 12
    topPadding: 8
    bottomPadding: 8
    onClicked: press.press()
    Accessible.name: word

    IngredientButtonController {
        id: press

        onActivated: root.activated()
        // Pressing springs; the release that comes before the action does not.
        onPressedChanged: {
            pressSpring.enabled = pressed;
            root.scale = pressed ? 0.95 : 1;
        }
    }

    Behavior on scale {
        id: pressSpring

        SpringMotion {
            response: 0.3
            dampingFraction: 0.6
        }
    }

    FontMetrics {
        id: wordMetrics

        font: Theme.systemFont(14, Font.Medium)
    }

    background: Item {
        // The shadow in the chip's colour, closer while pressed.
        Rectangle {
            width: parent.width
            height: parent.height
            y: press.pressed ? 1 : 2
            radius: 12
            color: Theme.withOpacity(root.chipColor, 0.3)
        }
        // Opaque: the palette's shades are chosen for white text on them as they are.
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: root.chipColor
        }
    }

    contentItem: Item {
        implicitWidth: wordMetrics.advanceWidth(root.word) + Theme.spacing + 12
        implicitHeight: Math.max(wordMetrics.height, 12)

        Row {
            anchors.centerIn: parent
            spacing: Theme.spacing

            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, root.availableWidth - 12 - Theme.spacing)
                text: root.word
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.systemFont(14, Font.Medium)
                color: Theme.white
            }
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                // The outline: the filled badge draws its mark white, invisible on a white symbol.
                name: "info.circle"
                size: 12
                opacity: 0.85
                color: Theme.white
            }
        }
    }
}
