import QtQuick
import QtQuick.Controls.Basic
import QtPositioning
import Ostrel.Map
import Ostrel.Platform

// The map of vegan places around the user: the tile map bound both ways to the model's region, a marker per
// found place, the user's dot, the locate-me button, a title bar with a back button, the sheet of a tapped
// place and the model's alerts. Each screen makes its own model, so every showing starts a fresh search.
Item {
    id: root

    /// Where map tiles come from; the application's by default.
    property TileFetcher tileFetcher: MapServices.tileFetcher
    /// The place search service; the application's by default.
    property PlaceSearchBackend searchClient: MapServices.placeSearch
    /// Where the user is; the application's by default.
    property LocationProvider locationProvider: MapServices.locationProvider

    /// The model behind the screen, for tests and the host.
    readonly property alias viewModel: mapModel

    /// The back button was pressed; the host closes the screen.
    signal closeRequested()

    implicitWidth: 390
    implicitHeight: 844

    // Set once the screen is first in a shown window, and kept: only then does it ask for the location and
    // load tiles, so a screen made but never shown (a preloaded page, the self-test) stays off the network.
    property bool appeared: false
    readonly property bool inShownWindow: Window.window !== null && Window.window.visible
    onInShownWindowChanged: if (inShownWindow)
        appeared = true

    VeganMapViewModel {
        id: mapModel
        // Search first, so the location that the provider reports finds a search service in place.
        placeSearch: root.searchClient
        locationProvider: root.appeared ? root.locationProvider : null
    }

    VeganMapController {
        id: controller
        viewModel: mapModel
    }

    // True while the model's region is being written from a move of the map, so that change is not sent back.
    property bool writingRegion: false

    // Room around a fit of the found places: a fit by coordinates alone would put the outermost markers
    // half off the screen and under the title bar. Beside them the room is half the widest name a marker shows.
    readonly property real markerRoom: 56
    readonly property real markerSideRoom: markerNameWidth / 2
    readonly property real markerNameWidth: 180

    function showModelRegion() {
        if (!mapModel.regionAnimated || width - 2 * markerSideRoom < 2 * markerRoom
                || height <= titleBar.height + 4 * markerRoom) {
            map.showRegion(QtPositioning.coordinate(mapModel.centerLatitude, mapModel.centerLongitude),
                           mapModel.latitudeDelta, mapModel.longitudeDelta, mapModel.regionAnimated)
            return
        }
        const top = titleBar.height + markerRoom
        const usableHeight = height - top - markerRoom
        const latitudeDelta = mapModel.latitudeDelta * height / usableHeight
        const longitudeDelta = mapModel.longitudeDelta * width / (width - 2 * markerSideRoom)
        // Move the middle up by half the extra room at the top, so the places sit in the middle of what shows.
        const shift = latitudeDelta * (top - markerRoom) / 2 / height
        map.showRegion(QtPositioning.coordinate(mapModel.centerLatitude + shift, mapModel.centerLongitude),
                       latitudeDelta, longitudeDelta, true)
    }

    Connections {
        target: mapModel
        function onRegionChanged() {
            if (!root.writingRegion)
                root.showModelRegion()
        }
    }

    // The place sheet covers the lower part of the map: move the map so that the selected place shows between
    // the title bar and the sheet, unless it already does.
    function revealSelectedPlace() {
        const layer = map.tileLayer
        const where = layer.positionOf(controller.selectedCoordinate)
        const visible = Qt.rect(0, titleBar.height, width, placeSheet.y - titleBar.height)
        const offset = controller.offsetToShow(where, visible, markerRoom)
        if (offset.x === 0 && offset.y === 0)
            return
        // The map no longer keeps the user in the middle: the place is what the user looks at now.
        controller.followsUser = false
        layer.moveTo(layer.coordinateAt(Qt.point(width / 2 - offset.x, height / 2 - offset.y)), layer.zoom, true)
    }

    Component.onCompleted: {
        if (inShownWindow)
            appeared = true
        showModelRegion()
    }

    // A name that would cover a neighbour's badge gives way, so the badge the user sees is the one a tap reaches.
    // Worked out again whenever the map moves or the markers change, once per turn of the event loop.
    function updateNames() {
        const badges = []
        const names = []
        const markers = []
        for (let i = 0; i < map.markerCount; ++i) {
            const marker = map.markerAt(i)
            const badge = marker ? marker.badgeItem : null
            const label = marker ? marker.nameItem : null
            if (!badge || !label)
                return
            markers.push(marker)
            badges.push(badge.mapToItem(map, 0, 0, badge.width, badge.height))
            names.push(marker.visible ? label.mapToItem(map, 0, 0, label.width, label.height) : Qt.rect(0, 0, 0, 0))
        }
        const givingWay = controller.namesGivingWay(badges, names)
        for (let j = 0; j < markers.length; ++j)
            markers[j].nameGivesWay = givingWay[j]
    }

    Timer {
        id: namesTimer
        interval: 0
        onTriggered: root.updateNames()
    }

    Connections {
        target: map.tileLayer
        function onViewChanged() {
            namesTimer.restart()
        }
    }

    Connections {
        target: mapModel
        function onSelectedLocationChanged() {
            if (mapModel.hasSelectedLocation) {
                placeSheet.open()
                root.revealSelectedPlace()
            } else {
                placeSheet.close()
            }
        }
        function onAlertChanged() {
            if (mapModel.hasAlert)
                alertPopup.open()
            else
                alertPopup.close()
        }
    }

    Binding {
        target: map
        property: "followsUser"
        value: controller.followsUser
    }

    TileMapView {
        id: map
        objectName: "tileMap"
        anchors.fill: parent
        // No tiles until the user's location is known: the model's starting region is no place of the user's,
        // and shown, a foreign city would read as "you are here" (a configured location arrives at once).
        fetcher: root.appeared && (root.locationProvider === null || mapModel.located) ? root.tileFetcher : null
        attribution: root.tileFetcher?.attribution ?? "© OpenStreetMap contributors"
        userLocation: controller.userLocation
        // Both ways: the map ends following when the user pans (which replaces a plain binding), the
        // locate-me button starts it again through the Binding above.
        onFollowsUserChanged: controller.followsUser = followsUser
        markerModel: mapModel.locations
        onMovedByUser: {
            root.writingRegion = true
            mapModel.setRegion(tileLayer.center.latitude, tileLayer.center.longitude, tileLayer.latitudeDelta,
                            tileLayer.longitudeDelta)
            root.writingRegion = false
        }
        markerDelegate: placeMarker
    }

    // One marker per found place: its type's symbol in a disc tinted by type and selection, the name below.
    // The Repeater that makes them lives in TileMapView, and qmllint of Qt 6.4 cannot follow this file's ids
    // into a component used there (6.5's "pragma ComponentBehavior: Bound" lets it): hence the disable lines.
    // qmllint disable unqualified
    Component {
        id: placeMarker

        MapMarker {
            id: marker
            required property var modelData
            required property int index
            /// Whether the name is hidden, as it would cover another marker's badge.
            property bool nameGivesWay: false
            readonly property Item badgeItem: markerBadge
            readonly property Item nameItem: markerName

            objectName: "placeMarker_" + index
            Component.onCompleted: namesTimer.restart()
            Component.onDestruction: namesTimer.restart()
            coordinate: QtPositioning.coordinate(modelData.latitude, modelData.longitude)
            width: markerColumn.implicitWidth
            height: markerColumn.implicitHeight
            // Read the selection, so the colour follows it.
            readonly property color tint: {
                mapModel.selectedLocation
                return controller.markerColor(index)
            }

            Column {
                id: markerColumn
                spacing: 4

                Rectangle {
                    id: markerBadge
                    objectName: "markerBadge"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 36
                    height: 36
                    radius: 18
                    color: marker.tint

                    SymbolIcon {
                        objectName: "markerSymbol"
                        anchors.centerIn: parent
                        size: 20
                        name: marker.modelData.symbol
                        color: "white"
                    }

                    // Taps are taken by what shows, the badge and the name, not by the empty room of the
                    // marker's box beside them, which may lie over a neighbour's badge. The press is taken
                    // whole, so of two badges one over the other only the one on top answers (a drag still
                    // goes on to move the map).
                    TapHandler {
                        gesturePolicy: TapHandler.ReleaseWithinBounds
                        onTapped: mapModel.selectLocation(marker.index)
                    }
                }

                Text {
                    id: markerName
                    objectName: "markerName"
                    anchors.horizontalCenter: parent.horizontalCenter
                    // A long name would cover its neighbours and run off the map: two lines at most, cut short
                    // after that.
                    width: Math.min(implicitWidth, root.markerNameWidth)
                    text: marker.modelData.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Theme.caption.pixelSize
                    color: Theme.primary
                    padding: 4
                    opacity: marker.nameGivesWay ? 0 : 1

                    Rectangle {
                        z: -1
                        anchors.fill: parent
                        radius: 4
                        color: Theme.systemBackground
                    }

                    TapHandler {
                        enabled: !marker.nameGivesWay
                        gesturePolicy: TapHandler.ReleaseWithinBounds
                        onTapped: mapModel.selectLocation(marker.index)
                    }
                }
            }
        }
    }
    // qmllint enable unqualified

    Rectangle {
        id: titleBar
        objectName: "titleBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 52
        color: Theme.systemBackground
        opacity: 0.94

        AbstractButton {
            id: backButton
            objectName: "backButton"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            height: 44
            leftPadding: 4
            rightPadding: 4
            Accessible.name: qsTrId("back")
            onClicked: root.closeRequested()

            contentItem: Row {
                spacing: 2

                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 22
                    name: "chevron.left"
                    color: Theme.blue
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("back")
                    font: Theme.body
                    color: Theme.blue
                }
            }
        }

        Text {
            objectName: "mapTitle"
            anchors.centerIn: parent
            text: qsTrId("vegan_map")
            font: Theme.headline
            color: Theme.primary
        }
    }

    // What the screen waits for (the user's location, then the searches, which go out one a second).
    Rectangle {
        id: activity
        objectName: "mapActivity"
        visible: controller.activityTextKey.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: locationHint.visible ? locationHint.bottom : titleBar.bottom
        anchors.topMargin: 8
        width: Math.min(activityRow.implicitWidth + 24, parent.width - 32)
        height: activityRow.implicitHeight + 12
        radius: height / 2
        color: Theme.systemBackground
        border.color: Theme.separator

        Row {
            id: activityRow
            anchors.centerIn: parent
            spacing: 8

            BusyIndicator {
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 18
                implicitHeight: 18
                padding: 0
                running: activity.visible
            }

            Text {
                objectName: "mapActivityText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, root.width - 32 - 24 - 26)
                text: activity.visible ? qsTrId(controller.activityTextKey) : ""
                font: Theme.footnote
                color: Theme.primary
                elide: Text.ElideRight
            }
        }
    }

    // No location came (refused, or none to be had): said for as long as it lasts, where the map would be.
    Rectangle {
        objectName: "mapLocationUnknown"
        visible: controller.showsLocationUnknown && !activity.visible
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: locationHint.visible ? locationHint.bottom : titleBar.bottom
        anchors.topMargin: 8
        width: Math.min(unknownText.implicitWidth + 24, parent.width - 32)
        height: unknownText.implicitHeight + 12
        radius: Math.min(height / 2, 16)
        color: Theme.systemBackground
        border.color: Theme.separator

        Text {
            id: unknownText
            objectName: "mapLocationUnknownText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, root.width - 32 - 24)
            text: qsTrId("map_location_unknown")
            font: Theme.footnote
            color: Theme.primary
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }

    AbstractButton {
        id: locateButton
        objectName: "locateButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 48
        height: 48
        Accessible.name: qsTrId("map_locate_me")
        onClicked: controller.followUser()

        background: Rectangle {
            radius: width / 2
            color: "white"
            border.color: "#22000000"
        }

        contentItem: Item {
            SymbolIcon {
                anchors.centerIn: parent
                size: 22
                name: "location.fill"
                color: controller.followsUser ? Theme.blue : Theme.secondary
            }
        }
    }

    // The place sheet, made when a place is first tapped.
    Popup {
        id: placeSheet
        objectName: "placeSheet"
        parent: root
        x: 0
        width: root.width
        height: Math.min(root.height * 0.55, 460)
        y: root.height - height
        modal: true
        // Takes the keys while open, so Escape closes this sheet alone and not the screen that holds the map;
        // when it closes, the keys go back to whatever had them before.
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        padding: 0
        // Closing by the button, Escape or a press outside clears the selection, turning the marker back.
        onClosed: mapModel.clearSelection()

        background: Rectangle {
            radius: 12
            color: Theme.systemBackground
        }

        contentItem: Loader {
            active: placeSheet.visible
            sourceComponent: placeDetail
        }
    }

    // The sheet's content; see the marker component for the disable lines.
    // qmllint disable unqualified
    Component {
        id: placeDetail

        LocationDetailFallbackView {
            objectName: "placeDetail"
            location: mapModel.selectedLocation
            onCloseRequested: mapModel.clearSelection()
        }
    }
    // qmllint enable unqualified

    Popup {
        id: alertPopup
        objectName: "alertPopup"
        parent: root
        anchors.centerIn: parent
        width: 280
        modal: true
        // As the place sheet: the alert takes the keys, and Escape is its dismiss button. A press outside does
        // nothing, as with any alert.
        focus: true
        closePolicy: Popup.CloseOnEscape
        padding: 0
        readonly property var alert: mapModel.alert
        onClosed: mapModel.dismissAlert()

        background: Rectangle {
            radius: 14
            color: Theme.secondarySystemBackground
        }

        contentItem: Column {
            Column {
                width: parent.width
                padding: 16
                spacing: 6

                Text {
                    objectName: "alertTitle"
                    width: parent.width - 32
                    text: alertPopup.alert.title ?? ""
                    font: Theme.headline
                    color: Theme.primary
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }

                Text {
                    objectName: "alertMessage"
                    width: parent.width - 32
                    text: alertPopup.alert.message ?? ""
                    font: Theme.footnote
                    color: Theme.primary
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.separator
            }

            Row {
                width: parent.width

                // With two buttons the action comes first and the cancelling button second.
                AlertButton {
                    objectName: "alertSecondaryButton"
                    visible: alertPopup.alert.hasSecondary ?? false
                    width: parent.width / 2
                    label: alertPopup.alert.secondaryLabel ?? ""
                    onClicked: mapModel.pressAlertSecondary()
                }

                AlertButton {
                    objectName: "alertDismissButton"
                    width: (alertPopup.alert.hasSecondary ?? false) ? parent.width / 2 : parent.width
                    label: alertPopup.alert.dismissLabel ?? ""
                    bold: !(alertPopup.alert.dismissCancel ?? false)
                    onClicked: mapModel.dismissAlert()
                }
            }
        }
    }

    component AlertButton: AbstractButton {
        id: alertButton
        property string label
        property bool bold: false
        height: 44
        contentItem: Text {
            text: alertButton.label
            font.pixelSize: Theme.body.pixelSize
            font.bold: alertButton.bold
            color: Theme.blue
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    // A desktop has no location page per program: say where a fixed location is set instead.
    Rectangle {
        id: locationHint
        objectName: "locationHint"
        visible: controller.showsLocationHint
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.margins: 12
        height: hintText.implicitHeight + 24
        radius: 10
        color: Theme.secondarySystemBackground

        Text {
            id: hintText
            anchors.left: parent.left
            anchors.right: hintClose.left
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 12
            text: qsTrId("map_location_hint")
            font: Theme.footnote
            color: Theme.primary
            wrapMode: Text.Wrap
        }

        AbstractButton {
            id: hintClose
            objectName: "locationHintClose"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            Accessible.name: qsTrId("close")
            onClicked: controller.dismissLocationHint()
            contentItem: Item {
                SymbolIcon {
                    anchors.centerIn: parent
                    size: 16
                    name: "xmark"
                    color: Theme.secondary
                }
            }
        }
    }
}
