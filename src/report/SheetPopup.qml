import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Ostrel.Platform

// A sheet over the whole window: it slides up from the bottom edge to its height and dims what is behind.
// It goes away when its handle is dragged down, on Escape, and (a half-height sheet only) on a tap on the
// dimmed part. Its content is made when it opens and dropped once it has closed, so every opening starts
// the content afresh; what must last lives in the owner's controller.
Popup {
    id: sheet

    /// Opens at half the window's height; otherwise at nearly all of it.
    property bool medium: false
    /// Whether a half-height sheet can be pulled up to nearly all of the height by its handle.
    property bool expandable: false
    /// What the sheet shows; made on each opening.
    property Component sheetContent
    /// The content made for the current opening, or null while closed.
    readonly property QtObject contentObject: contentLoader.item
    /// Whether the sheet stands at nearly all of the window's height now.
    readonly property bool expanded: !medium || pulledUp

    property bool pulledUp: false
    // How far the handle has been dragged from where the sheet rests: positive down.
    property real dragOffset: 0
    // Set while the sheet changes height under a released drag: the offset makes up for the jump at once.
    property bool snapping: false
    readonly property real windowHeight: parent ? parent.height : 0
    readonly property real largeTop: Math.round(windowHeight * 0.06)
    readonly property real restingTop: expanded ? largeTop : Math.round(windowHeight * 0.5)

    parent: T.Overlay.overlay
    x: 0
    y: restingTop + dragOffset
    width: parent ? parent.width : 0
    height: Math.max(0, windowHeight - restingTop)
    modal: true
    focus: true
    padding: 0
    closePolicy: medium ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.CloseOnEscape

    Behavior on dragOffset {
        enabled: !handleDrag.active && !sheet.snapping

        SpringMotion {
            response: 0.35
            dampingFraction: 0.85
        }
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.35)
    }

    enter: Transition {
        EaseMotion {
            property: "y"
            from: sheet.windowHeight
            to: sheet.restingTop
            curve: EaseMotion.EaseOut
        }
    }
    exit: Transition {
        EaseMotion {
            property: "y"
            to: sheet.windowHeight
            curve: EaseMotion.EaseIn
            seconds: 0.25
        }
    }

    onAboutToShow: {
        pulledUp = false;
        dragOffset = 0;
        contentLoader.active = true;
    }
    onClosed: contentLoader.active = false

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

    // The content, with the grab handle over its top.
    Loader {
        id: contentLoader

        objectName: "sheetContentLoader"
        anchors.fill: parent
        active: false
        sourceComponent: sheet.sheetContent
    }

    // The grab handle, over the top of the content, with a strip around it to drag the sheet by.
    Item {
        objectName: "sheetHandleArea"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: 120
        height: 22

        Rectangle {
            objectName: "sheetHandle"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 5
            width: 36
            height: 5
            radius: 2.5
            color: Theme.withOpacity(Theme.gray, 0.5)
        }

        DragHandler {
            id: handleDrag

            target: null
            xAxis.enabled: false
            onTranslationChanged: {
                // Up only as far as the next height, and only where there is one.
                const lowest = sheet.medium && sheet.expandable && !sheet.pulledUp
                    ? sheet.largeTop - sheet.restingTop : 0;
                sheet.dragOffset = Math.max(lowest, translation.y);
            }
            onActiveChanged: {
                if (active)
                    return;
                const offset = sheet.dragOffset;
                const step = Math.round(sheet.windowHeight * 0.5) - sheet.largeTop;
                sheet.snapping = true;
                if (offset > Math.min(120, sheet.height * 0.25)) {
                    if (!sheet.medium || !sheet.pulledUp) {
                        sheet.snapping = false;
                        sheet.close();
                        return;
                    }
                    sheet.pulledUp = false;
                    sheet.dragOffset = offset - step;
                } else if (offset < -60 && sheet.medium && sheet.expandable && !sheet.pulledUp) {
                    sheet.pulledUp = true;
                    sheet.dragOffset = offset + step;
                }
                sheet.snapping = false;
                sheet.dragOffset = 0;
            }
        }
    }
}
