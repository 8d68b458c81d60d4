import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.App
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product
import Ostrel.Report

// The home tab: over the theme's gradient, the title, a ring card each for the share of non-vegan and of
// vegan products in the history, the button to the map of vegan places and the fact of the day. Each time it
// comes into view (`shown` turns true) the controller counts the visit, draws a new fact and recomputes the
// shares. The map opens in a sheet whose screen is made each time it opens.
Item {
    id: root

    objectName: "homeView"

    /// The shared view model; the application's by default.
    property ProductViewModel productViewModel: ScreenServices.productViewModel
    /// The settings store (the visit counter); the application's by default.
    property SettingsStore settings: ScreenServices.settings
    /// What asks for a review; the application's by default.
    property ReviewRequester reviewRequester: AppServices.reviewRequester
    /// Whether the screen is the one in view: the host binds it (the home tab selected). Each time it turns
    /// true, and when the screen is made while it is true, the screen refreshes.
    property bool shown: false
    /// Space kept free under the content (the host's tab bar), in points.
    property real bottomMargin: 0

    readonly property alias controller: controller
    /// The map sheet; its screen is made each time it opens.
    readonly property alias mapSheet: mapSheet

    // Whether this showing has been refreshed. `shown` may be set while the screen is still being made,
    // before the controller has its services: a showing that begins then is refreshed once it is complete.
    property bool refreshedThisShowing: false
    property bool complete: false

    function followShown() {
        if (!root.shown) {
            root.refreshedThisShowing = false;
        } else if (root.complete && !root.refreshedThisShowing) {
            root.refreshedThisShowing = true;
            controller.refresh();
        }
    }

    // The blur stand-in's light material is a near-white veil, where the platform's light blur over a dark
    // gradient stays dark enough for white text: under white text the thinner veil stands in for it.
    readonly property int lightMaterial: controller.whiteText ? BlurBackground.UltraThin : BlurBackground.Light
    readonly property int ringCardMaterial: controller.darkRingCards ? BlurBackground.Dark : root.lightMaterial

    onShownChanged: followShown()
    Component.onCompleted: {
        root.complete = true;
        followShown();
    }

    HomeController {
        id: controller

        productViewModel: root.productViewModel
        settings: root.settings
        reviewRequester: root.reviewRequester
        onShowingMapChanged: {
            if (controller.showingMap)
                mapSheet.open();
            else
                mapSheet.close();
        }
    }

    ThemeGradient {
        anchors.fill: parent
        productViewModel: root.productViewModel
        fallbackColor: Theme.black
    }

    Flickable {
        id: scroll

        objectName: "homeScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Theme.padding + root.bottomMargin
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: column

            // On a wide window the cards stay readable, centred.
            width: Math.min(scroll.width - 2 * Theme.padding, Theme.readingWidth)
            x: Math.round((scroll.width - width) / 2)
            y: Theme.padding
            spacing: 25

            Text {
                objectName: "homeTitle"
                Layout.fillWidth: true
                text: qsTrId("home")
                font: Theme.withWeight(Theme.largeTitle, Font.Bold)
                color: controller.textColor
                elide: Text.ElideRight
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 20

                HomeRingCard {
                    objectName: "nonVeganCard"
                    Layout.fillWidth: true
                    title: qsTrId("non_vegan")
                    progress: controller.nonVeganShare
                    percent: controller.nonVeganPercent
                    colors: [Theme.red, Theme.pink]
                    textColor: controller.textColor
                    material: root.ringCardMaterial
                }
                HomeRingCard {
                    objectName: "veganCard"
                    Layout.fillWidth: true
                    title: qsTrId("vegan")
                    progress: controller.veganShare
                    percent: controller.veganPercent
                    colors: [Theme.orange, Theme.yellow]
                    textColor: controller.textColor
                    material: root.ringCardMaterial
                }
            }

            HomeMapButton {
                Layout.fillWidth: true
                leadingColor: controller.mapButtonLeadingColor
                trailingColor: controller.mapButtonTrailingColor
                contentColor: controller.mapButtonTextColor
                onClicked: controller.openMap()
            }

            HomeFactCard {
                objectName: "factCard"
                Layout.fillWidth: true
                fact: controller.randomFact
                textColor: controller.textColor
                material: root.lightMaterial
            }
        }
    }

    // The map of vegan places over the whole window. Its back button, Escape and a drag on the handle close
    // it; the controller follows in each case.
    SheetPopup {
        id: mapSheet

        objectName: "mapSheet"
        onClosed: controller.closeMap()
        sheetContent: Component {
            HomeMapSheetContent {}
        }
    }
    Connections {
        target: mapSheet.contentObject as HomeMapSheetContent

        function onCloseRequested() {
            controller.closeMap();
        }
    }
}
