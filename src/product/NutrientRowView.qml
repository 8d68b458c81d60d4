pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ostrel.Platform
import Ostrel.Product

// The nutrition card's row of four tiles, 150 high: energy, sugar, fat and protein per 100 g, each on
// a blurred backdrop rounded by 12.
Item {
    id: root

    /// The card's controller: tiles, their width and their colours.
    required property NutrimentsController controller

    implicitHeight: 150

    Row {
        anchors.fill: parent
        spacing: 8

        Repeater {
            model: root.controller ? root.controller.tiles : []

            Item {
                id: tile

                required property var modelData

                objectName: "nutrientTile_" + modelData.key
                width: root.controller.tileWidth
                height: 150
                clip: true

                BlurBackground {
                    anchors.fill: parent
                    radius: 12
                    material: root.controller.tileBlurIsDark ? BlurBackground.Dark : BlurBackground.Light
                    opacity: root.controller.tileBlurOpacity
                }

                ColumnLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 6
                    anchors.rightMargin: 6
                    anchors.topMargin: 12
                    anchors.bottomMargin: 12
                    spacing: 7

                    Item {
                        Layout.fillHeight: true
                    }
                    Image {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: 38
                        Layout.preferredHeight: 38
                        source: "images/" + tile.modelData.image + ".svg"
                        sourceSize.width: 76
                        sourceSize.height: 76
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                    }
                    Text {
                        objectName: "tileValue"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 22
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: tile.modelData.value
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        // Shrinks down to 0.55 of its size rather than cutting the value; only what is still
                        // too wide then is cut, at its end, never its leading digits.
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.floor(17 * 0.55)
                        elide: Text.ElideRight
                        font: Theme.systemFont(17, Font.Bold)
                        color: root.controller.textColor
                    }
                    Text {
                        objectName: "tileLabel"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTrId(tile.modelData.labelKey)
                        // Breaks between words only: a word too wide for a narrow tile ("Calories") first
                        // shrinks, as the product's name does, rather than losing its last letters to a line
                        // of their own.
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.pixelSize: Theme.fittingWordsPixelSize(text,
                            Theme.withWeight(Theme.caption, Font.DemiBold), width, Math.floor(Theme.caption.pixelSize * 0.7))
                        font.weight: Font.DemiBold
                        color: root.controller.textColor
                    }
                    Item {
                        Layout.fillHeight: true
                    }
                }
            }
        }
    }
}
