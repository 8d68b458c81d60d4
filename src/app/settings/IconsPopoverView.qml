import QtQuick
import QtQuick.Layouts
import Ostrel.Platform

// The credits of the icons: a title over three lines of thanks, centred, each with the default padding.
ColumnLayout {
    id: root

    component Line: Text {
        Layout.fillWidth: true
        padding: Theme.padding
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font: Theme.body
        color: Theme.primary
    }

    spacing: 0

    Line {
        objectName: "iconsAttributionTitle"
        text: qsTrId("icons_attribution")
        font: Theme.title
    }
    Line {
        objectName: "iconsAttributionEmpty"
        text: qsTrId("icon_attribution_empty")
    }
    Line {
        objectName: "iconsAttributionCalories"
        text: qsTrId("icon_attribution_calories")
    }
    Line {
        objectName: "iconsAttributionWine"
        text: qsTrId("icon_attribution_wine")
    }
}
