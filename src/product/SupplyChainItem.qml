import QtQuick
import QtQuick.Layouts
import Ostrel.Platform

// One labelled value of the supply-chain card, on its step's colour at opacity 0.3, rounded by 15.
Item {
    id: root

    /// The value's title, already localised.
    property string title
    /// The value, shown exactly as stored.
    property string value
    /// The step's colour.
    property color color
    /// Colour of both texts.
    property color textColor

    implicitWidth: column.implicitWidth + 2 * Theme.padding
    implicitHeight: column.implicitHeight + 2 * Theme.padding

    Rectangle {
        anchors.fill: parent
        radius: 15
        color: Theme.withOpacity(root.color, 0.3)
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: Theme.padding
        spacing: 5

        Text {
            objectName: "itemTitle"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.headline
            color: root.textColor
        }
        Text {
            objectName: "itemValue"
            Layout.fillWidth: true
            text: root.value
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.subheadline
            color: root.textColor
        }
    }
}
