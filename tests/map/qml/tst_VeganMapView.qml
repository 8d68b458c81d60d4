import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtTest
import Ostrel.Map
import Ostrel.MapTest
import Ostrel.Platform

Item {
    id: window
    width: 390
    height: 844

    Component {
        id: mapComponent

        VeganMapView {
            width: 390
            height: 844
        }
    }

    // Stands for the home screen's sheet that holds the map: a modal popup that takes the keys and closes on
    // Escape.
    Component {
        id: hostComponent

        Popup {
            id: hostPopup
            property alias map: hostedMap
            property QtObject fetcher
            property QtObject search
            property QtObject location

            parent: T.Overlay.overlay
            width: 390
            height: 844
            modal: true
            focus: true
            closePolicy: Popup.CloseOnEscape
            padding: 0

            VeganMapView {
                id: hostedMap
                anchors.fill: parent
                tileFetcher: hostPopup.fetcher
                searchClient: hostPopup.search
                locationProvider: hostPopup.location
            }
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        name: "VeganMapView"
        when: windowShown

        function initTestCase() {
            MapTileServer.serveAround(52.37, 4.89, 12, 19, 5)
            // The model's starting region, shown until the location arrives.
            MapTileServer.serveAround(37.7749, -122.4194, 12, 14, 3)
        }

        function makeMap(searchKind) {
            const map = createTemporaryObject(mapComponent, window, {
                tileFetcher: MapTileServer.makeFetcher(),
                searchClient: MapTileServer.makeSearchClient(searchKind),
                locationProvider: MapTileServer.makeFixedLocation(52.37, 4.89)
            })
            verify(map)
            return map
        }

        function waitForRun(map) {
            const spy = createTemporaryObject(spyComponent, window,
                                              { target: map.viewModel, signalName: "searchFinished" })
            spy.wait(10000)
        }

        function markerNamed(map, name) {
            for (let i = 0; i < map.viewModel.locations.length; ++i) {
                const marker = findChild(map, "placeMarker_" + i)
                if (marker && findChild(marker, "markerName").text === name)
                    return marker
            }
            return null
        }

        function test_opensOnTheLocationAndShowsThePlacesAsMarkers() {
            // Tiles that an earlier test's map still had on its list would be counted as this map's.
            tryVerify(() => MapTileServer.fetchersIdle(), 10000)
            const since = MapTileServer.requestedPaths().length
            const map = makeMap("places")
            // First the map jumps onto the user, before any place is known. On a busy machine the search may
            // end (and fit the region to the places) before a poll would see the jump: every region is kept.
            const tiles = findChild(map, "tileMap")
            const centres = []
            const keep = () => centres.push({ model: map.viewModel.centerLatitude,
                                              latitude: tiles.center.latitude, longitude: tiles.center.longitude })
            keep()
            map.viewModel.regionChanged.connect(keep)
            tryVerify(() => centres.some(c => Math.abs(c.model - 52.37) < 1e-9), 5000)
            const onUser = centres.find(c => Math.abs(c.model - 52.37) < 1e-9)
            fuzzyCompare(onUser.latitude, 52.37, 1e-6)
            fuzzyCompare(onUser.longitude, 4.89, 1e-6)
            if (map.viewModel.searching || map.viewModel.locations.length === 0)
                waitForRun(map)

            // The bank is not a place the map shows; the others are, named as the service wrote them.
            compare(map.viewModel.locations.length, 3)
            const restaurant = markerNamed(map, "Café Groen")
            const shop = markerNamed(map, "<b>Ekoplaza</b>")
            verify(restaurant)
            verify(shop)
            compare(findChild(shop, "markerName").textFormat, Text.PlainText)
            compare(findChild(restaurant, "markerSymbol").name, "fork.knife")
            compare(findChild(shop, "markerSymbol").name, "cart")
            verify(Qt.colorEqual(findChild(restaurant, "markerBadge").color, Theme.greenFill))
            verify(Qt.colorEqual(findChild(shop, "markerBadge").color, Theme.blue))

            // The fit around the places is animated and leaves both markers and the user's dot on screen.
            tryVerify(() => !tiles.tileLayer.animating, 3000)
            const dot = findChild(map, "userLocationDot")
            verify(dot.visible)
            for (const item of [restaurant, shop, dot]) {
                const middle = item.mapToItem(map, item.width / 2, item.height / 2)
                verify(middle.x > 0 && middle.x < map.width && middle.y > 0 && middle.y < map.height,
                       item.objectName + " at " + middle.x + "," + middle.y)
            }
            verify(!findChild(map, "alertPopup").visible)
            // Tiles of the shown area came from the configured server, and none of the model's starting city:
            // the configured location was there before any tile was asked for.
            verify(MapTileServer.tilesRequestedNear(52.37, 4.89, 3, since) > 0)
            compare(MapTileServer.tilesRequestedNear(37.7749, -122.4194, 3, since), 0)

            // A long name takes a second line rather than being cut short, within its width.
            const longName = findChild(markerNamed(map, "De Groene Keuken aan de Prinsengracht"), "markerName")
            tryCompare(longName, "lineCount", 2)
            verify(!longName.truncated)
            verify(longName.width <= 180)
        }

        function test_waitingForTheLocationThenForTheSearchesIsShown() {
            tryVerify(() => MapTileServer.fetchersIdle(), 10000)
            const since = MapTileServer.requestedPaths().length
            const location = MapTileServer.makeManualLocation()
            const map = createTemporaryObject(mapComponent, window, {
                tileFetcher: MapTileServer.makeFetcher(),
                searchClient: MapTileServer.makeSearchClient("held"),
                locationProvider: location
            })
            verify(map)
            const activity = findChild(map, "mapActivity")
            const text = findChild(map, "mapActivityText")
            // While the location is awaited: said so, and no tile of a city that is not the user's.
            tryVerify(() => activity.visible, 3000)
            verify(text.text.length > 0 && text.text !== "map_locating", text.text)
            const locating = text.text
            compare(findChild(map, "tileLayer").fetcher, null)

            location.report(52.37, 4.89)
            // The searches are out and held by the service: the screen says it is searching.
            tryVerify(() => MapTileServer.heldCount() > 0, 5000)
            verify(map.viewModel.searching)
            verify(activity.visible)
            verify(text.text.length > 0 && text.text !== "map_searching" && text.text !== locating, text.text)
            tryVerify(() => MapTileServer.tilesRequestedNear(52.37, 4.89, 3, since) > 0, 5000)

            // Each answer shows its places at once; when the last is in, the indicator goes.
            tryVerify(() => {
                MapTileServer.releaseHeld()
                return map.viewModel.locations.length === 3
            }, 10000)
            tryVerify(() => {
                MapTileServer.releaseHeld()
                return !map.viewModel.searching
            }, 20000)
            verify(!activity.visible)
            compare(MapTileServer.tilesRequestedNear(37.7749, -122.4194, 3, since), 0)
        }

        function test_aTappedMarkerOpensItsSheetUntilClosed() {
            const map = makeMap("places")
            waitForRun(map)
            tryVerify(() => !findChild(map, "tileMap").tileLayer.animating, 3000)
            const shop = markerNamed(map, "<b>Ekoplaza</b>")
            const badge = findChild(shop, "markerBadge")
            const sheet = findChild(map, "placeSheet")
            const middleOf = item => item.mapToItem(map, item.width / 2, item.height / 2)
            // The southernmost place: the sheet, once open, would cover it where the fit put it.
            verify(middleOf(shop).y > map.height - sheet.height, "at " + middleOf(shop).y)
            mouseClick(badge)

            tryVerify(() => sheet.opened, 3000)
            verify(map.viewModel.hasSelectedLocation)
            // The map moves the place into the part left above the sheet, below the title bar.
            const tiles = findChild(map, "tileMap")
            tryVerify(() => !tiles.tileLayer.animating, 3000)
            const shown = middleOf(shop)
            verify(shown.y > findChild(map, "titleBar").height && shown.y < sheet.y, "at " + shown.y)
            verify(shown.x > 0 && shown.x < map.width, "at " + shown.x)
            const detail = findChild(sheet.contentItem, "placeDetail")
            verify(detail)
            compare(findChild(detail, "placeName").text, "<b>Ekoplaza</b>")
            compare(findChild(detail, "placeTypeSymbol").name, "cart")
            // The selected place's marker turns yellow while its sheet shows; the other keeps its colour.
            verify(Qt.colorEqual(badge.color, Theme.yellow))
            verify(Qt.colorEqual(findChild(markerNamed(map, "Café Groen"), "markerBadge").color, Theme.greenFill))

            mouseClick(findChild(detail, "closeButton"))
            tryVerify(() => !sheet.visible, 3000)
            verify(!map.viewModel.hasSelectedLocation)
            verify(Qt.colorEqual(badge.color, Theme.blue))
        }

        // Places crowded together on a phone's width: a name never covers a neighbour's badge (it gives way),
        // and a tap on each badge the user sees opens that badge's place.
        function test_theBadgeTheUserSeesIsTheOneThatAnswers_data() {
            return [ { tag: "320 wide", width: 320, height: 568 }, { tag: "390 wide", width: 390, height: 844 } ]
        }

        function test_theBadgeTheUserSeesIsTheOneThatAnswers(data) {
            const map = createTemporaryObject(mapComponent, window, {
                width: data.width,
                height: data.height,
                tileFetcher: MapTileServer.makeFetcher(),
                searchClient: MapTileServer.makeSearchClient("crowded"),
                locationProvider: MapTileServer.makeFixedLocation(52.37, 4.89)
            })
            verify(map)
            waitForRun(map)
            const tiles = findChild(map, "tileMap")
            tryVerify(() => !tiles.tileLayer.animating, 3000)
            compare(map.viewModel.locations.length, 3)
            const rectOf = item => item.mapToItem(map, 0, 0, item.width, item.height)
            // Whether rectangle a reaches into the middle of badge b (the square inside its disc).
            const overlaps = (a, b) => a.x < b.x + b.width - 6 && b.x + 6 < a.x + a.width
                                       && a.y < b.y + b.height - 6 && b.y + 6 < a.y + a.height
            const markers = [0, 1, 2].map(i => findChild(map, "placeMarker_" + i))
            // The long name lies over its southern neighbour's badge: it gives way, and so takes no tap.
            const club = markerNamed(map, "The Plant-Based Breakfast Club of Jordaan")
            const clubName = findChild(club, "markerName")
            tryVerify(() => clubName.opacity === 0, 3000)
            for (const marker of markers) {
                const name = findChild(marker, "markerName")
                if (name.opacity === 0)
                    continue
                for (const other of markers) {
                    if (other !== marker)
                        verify(!overlaps(rectOf(name), rectOf(findChild(other, "markerBadge"))),
                               name.text + " covers a badge")
                }
            }
            const sheet = findChild(map, "placeSheet")
            // A point of a badge that no later marker's badge (drawn over it) covers: where the user sees it.
            const seenPointOf = index => {
                const badge = findChild(markers[index], "markerBadge")
                for (let dy = 0; dy <= 12; dy += 4) {
                    for (let dx = -12; dx <= 12; dx += 4) {
                        for (const sy of [1, -1]) {
                            const point = badge.mapToItem(map, badge.width / 2 + dx, badge.height / 2 + sy * dy)
                            const covered = markers.slice(index + 1).some(other => {
                                const r = rectOf(findChild(other, "markerBadge"))
                                return point.x >= r.x && point.x <= r.x + r.width
                                       && point.y >= r.y && point.y <= r.y + r.height
                            })
                            if (!covered)
                                return point
                        }
                    }
                }
                return null
            }
            for (let index = 0; index < markers.length; ++index) {
                const marker = markers[index]
                const middle = seenPointOf(index)
                if (!middle)
                    continue
                mouseClick(map, middle.x, middle.y)
                tryVerify(() => map.viewModel.hasSelectedLocation, 3000)
                compare(map.viewModel.selectedLocation.name, findChild(marker, "markerName").text)
                map.viewModel.clearSelection()
                tryVerify(() => !sheet.visible, 3000)
                tryVerify(() => !tiles.tileLayer.animating, 3000)
            }
            // A drag that starts on a badge still moves the map, and opens nothing.
            const start = seenPointOf(markers.length - 1)
            const before = tiles.center.longitude
            mouseDrag(map, start.x, start.y, -80, 0)
            verify(Math.abs(tiles.center.longitude - before) > 1e-6)
            verify(!map.viewModel.hasSelectedLocation)
        }

        function test_noResultsShowsTheOneButtonAlert() {
            const map = makeMap("empty")
            waitForRun(map)
            const alert = findChild(map, "alertPopup")
            tryVerify(() => alert.opened, 3000)
            compare(findChild(alert.contentItem, "alertTitle").text, "No places found")
            verify(!findChild(alert.contentItem, "alertSecondaryButton").visible)
            compare(map.viewModel.locations.length, 0)
            // The map stays on the user.
            fuzzyCompare(map.viewModel.centerLatitude, 52.37, 1e-9)
            fuzzyCompare(map.viewModel.latitudeDelta, 0.05, 1e-9)
            mouseClick(findChild(alert.contentItem, "alertDismissButton"))
            tryVerify(() => !alert.visible, 3000)
            verify(!map.viewModel.hasAlert)
        }

        function test_noLocationShowsTheAlertOfItsCauseUntilClosed_data() {
            return [
                // A configured location that is no coordinate fails as a machine without a fix does: nothing
                // was refused, so the alert says the location could not be had, with one button.
                { tag: "no position", denied: false, titleKey: "location_unavailable_title",
                  button: "alertDismissButton", hint: false },
                { tag: "denied, ok", denied: true, titleKey: "location_access_denied",
                  button: "alertDismissButton", hint: false },
                // A desktop has no location page to open: the button closes the alert and says where a fixed
                // location is configured.
                { tag: "denied, settings", denied: true, titleKey: "location_access_denied",
                  button: "alertSecondaryButton", hint: true }
            ]
        }

        function test_noLocationShowsTheAlertOfItsCauseUntilClosed(data) {
            const location = data.denied ? MapTileServer.makeManualLocation()
                                         : MapTileServer.makeFixedLocation(NaN, NaN)
            const map = createTemporaryObject(mapComponent, window, {
                tileFetcher: MapTileServer.makeFetcher(),
                // A service of its own: an earlier test's searches may still arrive at the others.
                searchClient: MapTileServer.makeSearchClient("unasked"),
                locationProvider: location
            })
            verify(map)
            if (data.denied)
                location.deny()
            const alert = findChild(map, "alertPopup")
            tryVerify(() => alert.opened, 5000)
            compare(map.viewModel.alert.titleKey, data.titleKey)

            // Every text of the alert shows its translation, not its key or nothing.
            const secondary = findChild(alert.contentItem, "alertSecondaryButton")
            const dismiss = findChild(alert.contentItem, "alertDismissButton")
            const texts = {
                alertTitle: [findChild(alert.contentItem, "alertTitle").text, data.titleKey],
                alertMessage: [findChild(alert.contentItem, "alertMessage").text, map.viewModel.alert.messageKey],
                alertDismissButton: [dismiss.label, "ok"]
            }
            if (data.denied)
                texts.alertSecondaryButton = [secondary.label, "open_settings"]
            for (const name in texts) {
                const [shown, key] = texts[name]
                verify(shown.length > 0 && shown !== key, name + ": " + shown)
            }
            // The message says how to give a fixed location instead.
            verify(findChild(alert.contentItem, "alertMessage").text.includes("OSTREL_LOCATION"))
            verify(findChild(alert.contentItem, "alertMessage").text.includes("map/location"))
            compare(secondary.visible, data.denied)
            verify(dismiss.visible)
            // With two buttons, the one that leads to the settings first (laid out once the alert has
            // settled, which a busy machine may take a while to reach).
            if (data.denied)
                tryVerify(() => secondary.mapToItem(alert.contentItem, 0, 0).x
                                < dismiss.mapToItem(alert.contentItem, 0, 0).x, 3000)
            // Without a location the map searches nothing, shows no marker, says it waits for nothing and
            // stays on its starting region.
            compare(MapTileServer.searchCount("unasked"), 0)
            compare(map.viewModel.locations.length, 0)
            verify(!findChild(map, "placeMarker_0"))
            verify(!map.viewModel.searching)
            verify(!findChild(map, "mapActivity").visible)
            fuzzyCompare(map.viewModel.centerLatitude, 37.7749, 1e-6)
            // The starting region is no place of the user's: none of its tiles is shown, and the screen says the
            // location is not known.
            compare(findChild(map, "tileLayer").fetcher, null)
            verify(!findChild(map, "userLocationDot").visible)
            const unknown = findChild(map, "mapLocationUnknown")
            verify(unknown.visible)
            const unknownText = findChild(unknown, "mapLocationUnknownText").text
            verify(unknownText.length > 0 && unknownText !== "map_location_unknown", unknownText)

            const hint = findChild(map, "locationHint")
            verify(!hint.visible)
            mouseClick(findChild(alert.contentItem, data.button))
            tryVerify(() => !alert.visible, 3000)
            verify(!map.viewModel.hasAlert)
            compare(hint.visible, data.hint)
            if (data.hint) {
                mouseClick(findChild(hint, "locationHintClose"))
                verify(!hint.visible)
            }
        }

        function test_aPanIsWrittenBackAndLocateMeFollowsAgain() {
            const map = makeMap("places")
            waitForRun(map)
            const tiles = findChild(map, "tileMap")
            tryVerify(() => !tiles.tileLayer.animating, 3000)
            mouseDrag(tiles, 100, 600, 120, -90)
            verify(!tiles.followsUser)
            // The model holds the region the user moved to.
            fuzzyCompare(map.viewModel.centerLatitude, tiles.center.latitude, 1e-9)
            fuzzyCompare(map.viewModel.centerLongitude, tiles.center.longitude, 1e-9)
            verify(Math.abs(map.viewModel.centerLongitude - 4.89) > 1e-4)

            mouseClick(findChild(map, "locateButton"))
            verify(tiles.followsUser)
            // A new run starts and ends (its answers may come from the client's cache).
            waitForRun(map)
            verify(MapTileServer.searchCount() > 0)
            tryVerify(() => !tiles.tileLayer.animating, 3000)
        }

        function test_escapeClosesTheTopmostThingOnly_data() {
            return [
                { tag: "place sheet", search: "places", top: "placeSheet" },
                { tag: "alert", search: "empty", top: "alertPopup" }
            ]
        }

        function test_escapeClosesTheTopmostThingOnly(data) {
            const host = createTemporaryObject(hostComponent, window, {
                fetcher: MapTileServer.makeFetcher(),
                search: MapTileServer.makeSearchClient(data.search),
                location: MapTileServer.makeFixedLocation(52.37, 4.89)
            })
            verify(host)
            const map = host.map
            const spy = createTemporaryObject(spyComponent, window,
                                              { target: map.viewModel, signalName: "searchFinished" })
            host.open()
            tryVerify(() => host.opened, 3000)
            spy.wait(10000)
            const top = findChild(map, data.top)
            if (data.top === "placeSheet") {
                tryVerify(() => !findChild(map, "tileMap").tileLayer.animating, 3000)
                mouseClick(findChild(markerNamed(map, "Café Groen"), "markerBadge"))
            }
            tryVerify(() => top.opened, 3000)

            keyClick(Qt.Key_Escape)
            tryVerify(() => !top.visible, 3000)
            verify(host.opened, "the map stays open under what closed")
            verify(!map.viewModel.hasSelectedLocation)
            verify(!map.viewModel.hasAlert)

            // The next Escape belongs to the map's holder again.
            keyClick(Qt.Key_Escape)
            tryVerify(() => !host.visible, 3000)
        }

        function test_backAsksToClose() {
            const map = makeMap("places")
            const spy = createTemporaryObject(spyComponent, window, { target: map, signalName: "closeRequested" })
            mouseClick(findChild(map, "backButton"))
            compare(spy.count, 1)
        }
    }
}
