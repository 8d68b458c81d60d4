import QtQuick
import QtQuick.Layouts
import Ostrel.Platform

// The fact of the day on a light blur with rounded corners, under its heading.
Item {
    id: root

    /// The fact, already in the user's language.
    property string fact
    /// Colour of the heading and the fact.
    property color textColor: Theme.black
    /// The blur behind the card (a BlurBackground material).
    property int material: BlurBackground.Light

    implicitHeight: column.implicitHeight + 2 * Theme.padding

    VisualEffectView {
        objectName: "factCardBlur"
        anchors.fill: parent
        effect: root.material
        radius: 15
        opacity: 0.7
    }

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.padding
        spacing: 10

        Text {
            objectName: "factHeading"
            Layout.fillWidth: true
            text: qsTrId("food_fact_day")
            font: Theme.headline
            color: root.textColor
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "factText"
            Layout.fillWidth: true
            text: root.fact
            textFormat: Text.PlainText
            font: Theme.body
            color: root.textColor
            wrapMode: Text.Wrap
        }
    }
}
