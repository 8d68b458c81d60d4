import QtQuick

// Where to hold the barcode: four rounded corner brackets round a wide window, the camera picture
// outside it slightly dimmed.
Item {
    id: root

    /// Colour of the brackets.
    property color color: "white"
    /// Size of the window, in points.
    property size windowSize: Qt.size(Math.min(width - 64, 320), Math.min(width - 64, 320) * 0.6)

    // The dimmed surround, as four bands round the window.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: outline.top
        color: Qt.rgba(0, 0, 0, 0.35)
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: outline.bottom
        anchors.bottom: parent.bottom
        color: Qt.rgba(0, 0, 0, 0.35)
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: outline.left
        anchors.top: outline.top
        anchors.bottom: outline.bottom
        color: Qt.rgba(0, 0, 0, 0.35)
    }
    Rectangle {
        anchors.left: outline.right
        anchors.right: parent.right
        anchors.top: outline.top
        anchors.bottom: outline.bottom
        color: Qt.rgba(0, 0, 0, 0.35)
    }

    Canvas {
        id: outline

        objectName: "viewfinderOutline"
        anchors.centerIn: parent
        width: root.windowSize.width
        height: root.windowSize.height
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const line = 4;
            const arm = Math.min(width, height) * 0.22;
            const r = 12;
            const h = line / 2;
            const w = width - h;
            const b = height - h;
            ctx.strokeStyle = root.color;
            ctx.lineWidth = line;
            ctx.lineCap = "round";
            ctx.beginPath();
            // Top left, top right, bottom right, bottom left: each an arm, a rounded corner, an arm.
            ctx.moveTo(h, h + arm);
            ctx.arcTo(h, h, h + arm, h, r);
            ctx.lineTo(h + arm, h);
            ctx.moveTo(w - arm, h);
            ctx.arcTo(w, h, w, h + arm, r);
            ctx.lineTo(w, h + arm);
            ctx.moveTo(w, b - arm);
            ctx.arcTo(w, b, w - arm, b, r);
            ctx.lineTo(w - arm, b);
            ctx.moveTo(h + arm, b);
            ctx.arcTo(h, b, h, b - arm, r);
            ctx.lineTo(h, b - arm);
            ctx.stroke();
        }
    }
}
