import QtQuick
import Ostrel.Platform

// A small label tinted in its own colour: one line, shrinking to three quarters of its size before it
// is cut, on a rounded background of the colour at low opacity.
Item {
    id: root

    /// The label, shown verbatim.
    property string text
    /// Colour of the label and of its tint.
    property color color: Theme.gray

    // Measured apart from the label: a label that shrinks to fit has no natural width of its own.
    implicitWidth: Math.ceil(metrics.advanceWidth) + 20
    implicitHeight: Math.ceil(metrics.height) + 10

    TextMetrics {
        id: metrics

        text: root.text
        font: label.font
    }

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: Theme.withOpacity(root.color, 0.12)
    }
    Text {
        id: label

        objectName: "chipText"
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 5
        anchors.bottomMargin: 5
        text: root.text
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.floor(Theme.caption.pixelSize * 0.75)
        font: Theme.withWeight(Theme.caption, Font.DemiBold)
        color: root.color
        verticalAlignment: Text.AlignVCenter
    }
}
