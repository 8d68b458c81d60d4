import QtQuick
import QtTest
import QtPositioning
import Ostrel.Map
import Ostrel.MapTest

Item {
    id: window
    width: 390
    height: 844

    readonly property var sanFrancisco: QtPositioning.coordinate(37.7749, -122.4194)

    Component {
        id: mapComponent

        TileMapView {
            width: 390
            height: 844
            center: window.sanFrancisco
            zoom: 15
            markerDelegate: MapMarker {
                required property var modelData
                objectName: "marker_" + modelData.name
                coordinate: modelData.coordinate
                width: 60
                height: 30

                Rectangle {
                    anchors.fill: parent
                    radius: 15
                    color: modelData.restaurant ? "#34c759" : "#0a84ff"

                    Text {
                        anchors.centerIn: parent
                        text: parent.parent.modelData.name
                        color: "white"
                        font.pixelSize: 11
                    }
                }
            }
        }
    }

    // The map lower down in a frame of a colour no tile has, as in a sheet that does not reach the top.
    Component {
        id: framedComponent

        Rectangle {
            property alias map: framedMap
            width: 390
            height: 844
            color: "#ff00ff"

            TileMapView {
                id: framedMap
                y: 300
                width: 390
                height: 300
                center: window.sanFrancisco
                zoom: 15
            }
        }
    }

    TestCase {
        name: "TileMapView"
        when: windowShown

        function initTestCase() {
            MapTileServer.serveAround(37.7749, -122.4194, 12, 19, 3)
        }

        function makeMap(properties) {
            const map = createTemporaryObject(mapComponent, window, properties)
            verify(map)
            return map
        }

        function test_loadsTheTilesAroundTheCentre() {
            const map = makeMap({ fetcher: MapTileServer.makeFetcher() })
            tryVerify(() => MapTileServer.requestedPaths().some(p => p.startsWith("/tiles/15/")), 5000)
            const middle = "/tiles/15/5241/12665.png"
            tryVerify(() => MapTileServer.requestedPaths().indexOf(middle) >= 0, 5000)
            // The middle of the screen is asked for before the corners of the same view.
            const paths = MapTileServer.requestedPaths().filter(p => p.startsWith("/tiles/15/"))
            compare(paths[0], middle)
        }

        function test_markersSitOnTheirCoordinates() {
            const places = [
                { name: "Green", restaurant: true, coordinate: QtPositioning.coordinate(37.7749, -122.4194) },
                { name: "Shop", restaurant: false, coordinate: QtPositioning.coordinate(37.7760, -122.4150) }
            ]
            const map = makeMap({ fetcher: MapTileServer.makeFetcher(), markerModel: places })
            const green = findChild(map, "marker_Green")
            const shop = findChild(map, "marker_Shop")
            verify(green)
            verify(shop)
            // The place at the centre has its middle on the middle of the map.
            fuzzyCompare(green.x + green.width / 2, map.width / 2, 0.5)
            fuzzyCompare(green.y + green.height / 2, map.height / 2, 0.5)
            // North-east of the centre: right of and above it.
            verify(shop.x > green.x)
            verify(shop.y < green.y)
            // Moving the map moves the markers with it, by the same number of pixels.
            const before = Qt.point(shop.x, shop.y)
            map.tileLayer.panBy(40, -25)
            fuzzyCompare(shop.x, before.x + 40, 0.01)
            fuzzyCompare(shop.y, before.y - 25, 0.01)
        }

        function test_dragPansAndEndsFollowing() {
            const map = makeMap({ userLocation: window.sanFrancisco, followsUser: true })
            const start = map.tileLayer.coordinateAt(Qt.point(195, 422))
            mouseDrag(map, 100, 400, 80, 60)
            verify(!map.followsUser)
            // The coordinate that was under the press point is now under the release point.
            const moved = map.tileLayer.positionOf(start)
            fuzzyCompare(moved.x, 195 + 80, 2)
            fuzzyCompare(moved.y, 422 + 60, 2)
        }

        function test_wheelZoomsAroundThePointer() {
            const map = makeMap({})
            const anchor = map.tileLayer.coordinateAt(Qt.point(100, 200))
            mouseWheel(map, 100, 200, 0, 240)
            fuzzyCompare(map.zoom, 16, 0.001)
            const after = map.tileLayer.positionOf(anchor)
            fuzzyCompare(after.x, 100, 0.5)
            fuzzyCompare(after.y, 200, 0.5)
            // Never deeper than the tile source goes.
            for (let i = 0; i < 10; ++i)
                mouseWheel(map, 100, 200, 0, 240)
            compare(map.zoom, 19)
        }

        function test_pinchZoomsAroundTheFingers() {
            const map = makeMap({ userLocation: window.sanFrancisco, followsUser: true })
            const between = map.tileLayer.coordinateAt(Qt.point(200, 400))
            const touch = touchEvent(map)
            touch.press(0, map, 160, 400).press(1, map, 240, 400).commit()
            // The fingers spread symmetrically, so the point between them stays put.
            for (let step = 1; step <= 10; ++step)
                touch.move(0, map, 160 - 6 * step, 400).move(1, map, 240 + 6 * step, 400).commit()
            touch.release(0, map, 100, 400).release(1, map, 300, 400).commit()
            // 80 pixels apart became 200: at most log2(2.5) levels deeper (less the handler's threshold).
            verify(map.zoom > 15.5, "zoom " + map.zoom)
            verify(map.zoom <= 15 + Math.log2(2.5) + 1e-6, "zoom " + map.zoom)
            const after = map.tileLayer.positionOf(between)
            fuzzyCompare(after.x, 200, 2)
            fuzzyCompare(after.y, 400, 2)
            verify(!map.followsUser)
        }

        function test_followModeKeepsTheUserInTheMiddle() {
            const map = makeMap({ userLocation: window.sanFrancisco, followsUser: true })
            const dot = findChild(map, "userLocationDot")
            verify(dot.visible)
            map.userLocation = QtPositioning.coordinate(37.78, -122.41)
            tryVerify(() => !map.tileLayer.animating, 2000)
            fuzzyCompare(map.center.latitude, 37.78, 1e-6)
            fuzzyCompare(map.center.longitude, -122.41, 1e-6)
            fuzzyCompare(dot.x + dot.width / 2, map.width / 2, 0.5)
            // Not following: the map stays where it is when the user moves.
            map.followsUser = false
            map.userLocation = window.sanFrancisco
            fuzzyCompare(map.center.latitude, 37.78, 1e-6)
        }

        function test_regionChangesAreAnimatedAndClamped() {
            const map = makeMap({})
            map.showRegion(QtPositioning.coordinate(37.8, -122.45), 0, 0, true)
            verify(map.tileLayer.animating)
            tryVerify(() => !map.tileLayer.animating, 2000)
            // A single point: the deepest zoom of the tiles, not beyond.
            compare(map.zoom, 19)
            fuzzyCompare(map.center.latitude, 37.8, 1e-6)
            // A city-sized region fits with both spans shown.
            map.showRegion(window.sanFrancisco, 0.05, 0.05, false)
            verify(map.tileLayer.longitudeDelta >= 0.05 - 1e-9)
            verify(map.tileLayer.latitudeDelta >= 0.05 - 1e-9)
            verify(map.zoom < 19)
        }

        function test_tilesAreDrawnWhereTheMapIsAndNowhereElse() {
            const frame = createTemporaryObject(framedComponent, window)
            verify(frame)
            frame.map.fetcher = MapTileServer.makeFetcher()
            // The two grounds of the test server's tiles.
            const isTile = colour => Qt.colorEqual(colour, "#f2efe6") || Qt.colorEqual(colour, "#e6f0e1")
            // A tile shows in the middle of the map once it has loaded...
            tryVerify(() => isTile(grabImage(frame).pixel(20, 450)), 5000)
            // ... and nothing of the tiles above or below it.
            const picture = grabImage(frame)
            for (const y of [10, 150, 290, 610, 830])
                verify(Qt.colorEqual(picture.pixel(20, y), "#ff00ff"), "at " + y + ": " + picture.pixel(20, y))
        }

        function test_showsTheAttribution() {
            const map = makeMap({})
            const credit = findChild(map, "mapAttribution")
            compare(credit.text, "© OpenStreetMap contributors")
            verify(credit.visible)
        }
    }
}
