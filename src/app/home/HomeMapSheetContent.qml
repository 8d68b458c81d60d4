import QtQuick
import Ostrel.Map

// What the home screen's map sheet holds: the map screen, below a strip of the sheet's own top so the sheet's
// rounded corners and its grab handle stay in sight over the map's title bar.
Item {
    id: root

    /// The map screen of this opening.
    readonly property VeganMapView map: mapView

    /// The map's back button was pressed.
    signal closeRequested()

    VeganMapView {
        id: mapView

        objectName: "homeMapView"
        anchors.fill: parent
        anchors.topMargin: 14
        onCloseRequested: root.closeRequested()
    }
}
