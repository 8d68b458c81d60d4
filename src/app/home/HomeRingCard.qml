import QtQuick
import QtQuick.Layouts
import Ostrel.Platform

// One of the home screen's ring cards: its title and its value in whole per cent on the leading side, the
// ring on the trailing side, over a blur with rounded corners. The percentage changes at once; the ring's
// arc moves to the new value.
Item {
    id: root

    /// The card's title, already in the user's language.
    property string title
    /// The value, 0 to 1.
    property real progress: 0
    /// The value in whole per cent.
    property int percent: 0
    /// The ring's gradient, top colour first.
    property var colors: []
    /// Colour of the texts and the ring's label.
    property color textColor: Theme.black
    /// The blur behind the card (a BlurBackground material).
    property int material: BlurBackground.Light

    implicitHeight: row.implicitHeight + 2 * Theme.padding

    VisualEffectView {
        objectName: "ringCardBlur"
        anchors.fill: parent
        effect: root.material
        radius: 15
        opacity: 0.7
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: Theme.padding
        spacing: Theme.spacing

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 10

            Text {
                objectName: "ringCardTitle"
                Layout.fillWidth: true
                text: root.title
                font: Theme.headline
                color: root.textColor
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "ringCardPercent"
                Layout.fillWidth: true
                text: root.percent + "%"
                font: Theme.withWeight(Theme.largeTitle, Font.Bold)
                color: root.textColor
            }
        }

        RingProgressView {
            objectName: "ringCardRing"
            Layout.alignment: Qt.AlignVCenter
            // Half the stroke lies outside the ring's square: kept clear of the card's edge.
            Layout.rightMargin: lineWidth / 2
            Layout.topMargin: lineWidth / 2
            Layout.bottomMargin: lineWidth / 2
            progress: root.progress
            percent: root.percent
            colors: root.colors
            size: 100
            lineWidth: 10
            duration: 1.0
            textColor: root.textColor
            // Grey on the dark veil, which is grey itself over a white screen, would vanish.
            trackColor: root.material === BlurBackground.Dark ? Theme.withOpacity(Theme.black, 0.2)
                                                               : Theme.withOpacity(Theme.gray, 0.3)
        }
    }
}
