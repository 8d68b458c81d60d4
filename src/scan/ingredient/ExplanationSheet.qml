import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Ostrel.Platform

// The sheet of a tapped word: over the whole window, sliding up from its bottom edge and leaving a strip
// of the screen above it; it opens as soon as it is made.
Popup {
    id: sheet

    /// The word, as on its chip.
    property string additive
    /// Its explanation.
    property string explanation
    /// The symbol of what the word is, and its colour.
    property string symbol: "leaf.fill"
    property color symbolColor: Theme.green

    objectName: "explanationSheet"
    parent: T.Overlay.overlay
    width: parent ? parent.width : 0
    y: parent ? Math.round(parent.height * 0.06) : 0
    height: parent ? parent.height - y : 0
    modal: true
    // Escape reaches only a popup that has the focus.
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // Made by its loader inside a window; made alone there is no window to open in.
    Component.onCompleted: if (parent) open()

    enter: Transition {
        EaseMotion {
            property: "y"
            from: sheet.parent ? sheet.parent.height : 0
            to: sheet.parent ? Math.round(sheet.parent.height * 0.06) : 0
        }
    }
    exit: Transition {
        EaseMotion {
            property: "y"
            to: sheet.parent ? sheet.parent.height : 0
        }
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.systemBackground
        }
        // Square bottom corners: the sheet reaches the window's bottom edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 12
            color: Theme.systemBackground
        }
    }

    contentItem: ExplanationView {
        additive: sheet.additive
        explanation: sheet.explanation
        symbol: sheet.symbol
        symbolColor: sheet.symbolColor
        onCloseRequested: sheet.close()
    }
}
