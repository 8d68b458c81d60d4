import QtQuick
import QtPositioning
import Ostrel.Map

// A raster tile map: tiles from `fetcher`, dragged, pinched and wheel-zoomed by the user, with markers
// made by `markerDelegate` for each row of `markerModel` (a delegate is a MapMarker; its `map` is set
// here), the user's location as a dot, a follow mode and the attribution the tile service asks for.
Item {
    id: root

    /// Where tiles come from (a TileFetcher); null shows the background only.
    property alias fetcher: tiles.fetcher
    /// The coordinate at the middle of the map.
    property alias center: tiles.center
    /// Fractional zoom level (0 is the world in one 256 pixel tile).
    property alias zoom: tiles.zoom
    /// Deepest zoom of the tile source.
    property alias maximumZoom: tiles.maximumZoom
    /// The map's geometry, for items placed by coordinate.
    readonly property alias tileLayer: tiles
    /// One marker per row; the delegate's root should be a MapMarker.
    property alias markerModel: markers.model
    property alias markerDelegate: markers.delegate
    /// The user's location; an invalid coordinate hides the dot.
    property var userLocation: QtPositioning.coordinate()
    /// Whether the dot is drawn.
    property bool showsUserLocation: true
    /// While true the map keeps the user's location in the middle; panning or zooming by hand ends it.
    property bool followsUser: false
    /// The credit line the tile service requires; not translated, it is the service's own wording.
    property string attribution: "© OpenStreetMap contributors"

    /// How many markers there are.
    readonly property alias markerCount: markers.count

    /// The user moved or zoomed the map by hand.
    signal movedByUser()

    /// The marker made for row `index` of the marker model, or null.
    function markerAt(index) {
        return markers.itemAt(index)
    }

    /// Shows a region (centre and span in degrees), never deeper than the tiles go.
    function showRegion(center, latitudeDelta, longitudeDelta, animated) {
        tiles.showRegion(center, latitudeDelta, longitudeDelta, animated)
    }

    function userMoved() {
        followsUser = false
        movedByUser()
    }

    function recenterOnUser() {
        if (followsUser && userLocation.isValid)
            tiles.moveTo(userLocation, tiles.zoom, true)
    }

    onUserLocationChanged: recenterOnUser()
    onFollowsUserChanged: recenterOnUser()

    clip: true

    Rectangle {
        anchors.fill: parent
        color: "#e8e4d8"
    }

    TileLayer {
        id: tiles
        objectName: "tileLayer"
        anchors.fill: parent
    }

    DragHandler {
        id: drag
        property point last: Qt.point(0, 0)
        target: null
        onActiveChanged: last = Qt.point(0, 0)
        onTranslationChanged: {
            if (!active)
                return
            tiles.panBy(translation.x - last.x, translation.y - last.y)
            last = Qt.point(translation.x, translation.y)
            root.userMoved()
        }
    }

    PinchHandler {
        id: pinch
        property real startZoom: 0
        target: null
        onActiveChanged: startZoom = tiles.zoom
        onActiveScaleChanged: {
            if (!active)
                return
            tiles.zoomAround(startZoom + Math.log2(activeScale), centroid.position)
            root.userMoved()
        }
    }

    WheelHandler {
        target: null
        onWheel: event => {
            // One notch (120) is half a level: two notches double the scale.
            tiles.zoomAround(tiles.zoom + event.angleDelta.y / 240, point.position)
            root.userMoved()
        }
    }

    Item {
        id: markerLayer
        objectName: "markerLayer"
        anchors.fill: tiles

        Repeater {
            id: markers
            onItemAdded: (index, item) => {
                if ("map" in item)
                    item.map = tiles
            }
        }

        MapMarker {
            id: userDot
            objectName: "userLocationDot"
            // Beneath the markers: a place's name stays readable where the user stands on it.
            z: -1
            map: tiles
            coordinate: root.showsUserLocation ? root.userLocation : QtPositioning.coordinate()
            width: 22
            height: 22

            Rectangle {
                anchors.centerIn: parent
                width: 22
                height: 22
                radius: 11
                color: "white"
                border.color: "#33000000"
                border.width: 1

                Rectangle {
                    anchors.centerIn: parent
                    width: 14
                    height: 14
                    radius: 7
                    color: "#0a84ff"
                }
            }
        }
    }

    Text {
        id: credit
        objectName: "mapAttribution"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 4
        text: root.attribution
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: "#333333"
        padding: 3
        visible: text.length > 0

        Rectangle {
            z: -1
            anchors.fill: parent
            radius: 3
            color: "#b3ffffff"
        }
    }
}
