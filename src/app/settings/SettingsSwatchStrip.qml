pragma ComponentBehavior: Bound

import QtQuick
import Ostrel.App
import Ostrel.Platform

// The background themes as a strip of swatches that scrolls sideways when the window is narrow: 16 points
// apart, with the default padding at both ends. A tap makes that theme the one in use.
ListView {
    id: strip

    /// The settings tab's controller: the swatches and what a tap does.
    property SettingsController controller

    objectName: "swatchStrip"
    implicitHeight: 50
    orientation: ListView.Horizontal
    spacing: 16
    leftMargin: Theme.padding
    rightMargin: Theme.padding
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    model: strip.controller ? strip.controller.swatches : []
    delegate: SettingsSwatch {
        id: swatch

        required property var modelData

        height: 50
        name: swatch.modelData.name
        topColor: swatch.modelData.top
        middleColor: swatch.modelData.middle
        bottomColor: swatch.modelData.bottom
        selected: swatch.modelData.selected
        checkmarkColor: swatch.modelData.checkmarkColor
        onClicked: strip.controller.chooseColor(swatch.name)
    }
}
