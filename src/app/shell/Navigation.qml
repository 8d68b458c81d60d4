import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.App
import Ostrel.Data
import Ostrel.Info
import Ostrel.Platform
import Ostrel.Report
import Ostrel.Scan

// The main tab view: five tabs (home, scan, compare, ingredient scan, settings), each a stack of
// its own so a tab keeps its screens while another is shown. The bar floats over the content on a
// light translucent background, with black unselected and pure blue selected icons and titles. Once per
// release, shortly after it comes into view, it shows what the release brings. Only this file knows the
// tabs' order: a screen that leads to another tab raises a request, which is mapped to its tab here.
Item {
    id: root

    objectName: "navigation"

    /// The shared view model every tab that shows products gets.
    property ProductViewModel productViewModel: ScreenServices.productViewModel
    /// The settings store; the application's by default.
    property SettingsStore settings: ScreenServices.settings
    readonly property alias whatsNew: whatsNew
    /// Tag of the selected tab: 0 home, 1 scan, 2 compare, 3 ingredient scan, 4 settings.
    property int selectedTab: 0
    /// Height of the tab bar, in points; content that scrolls under the bar keeps this much free.
    readonly property real tabBarHeight: tabBar.height
    /// What the ingredient-scan tab has recognised; kept while the tab is away, so it shows again on return.
    readonly property TextDetections ingredientDetections: TextDetections {}
    /// Whether the ingredient-scan tab has published a result (flagged words or the nothing-found text).
    readonly property bool hasDetectedWords: ingredientDetections.hasDetectedWords
    /// The tabs chosen so far (tag to true): a tab's screens are made when it is first chosen and kept after.
    property var visitedTabs: ({})

    function visit(tab: int) {
        if (visitedTabs[tab] !== true)
            visitedTabs = Object.assign({ [tab]: true }, visitedTabs);
    }

    onSelectedTabChanged: visit(selectedTab)

    WhatsNewController {
        id: whatsNew

        settings: root.settings
        reportSender: ReportServices.reportSender
    }

    // The tab view comes into view when it is made and whenever its window shows again.
    Component.onCompleted: {
        visit(selectedTab);
        whatsNew.scheduleIfNeeded();
    }
    Connections {
        target: root.Window.window

        function onVisibleChanged() {
            if (root.Window.window.visible)
                whatsNew.scheduleIfNeeded();
        }
    }

    WhatsNewSheet {
        controller: whatsNew
    }

    // The correction report of every detail screen the tabs open: the report library sits above the product
    // library that holds the detail screen, so the flow is handed down from here.
    Component {
        id: reportFlowComponent

        ReportFlow {}
    }

    StackLayout {
        id: tabs

        objectName: "tabPages"
        anchors.fill: parent
        currentIndex: root.selectedTab

        // Each tab is made the first time it is chosen, then kept: the window's first frame waits for the home
        // tab alone. The pages bind to this file's properties from inside their components, which Qt 6.4's
        // linter takes for unqualified access (a bound component cannot be made by a loader on 6.4).
        // qmllint disable unqualified
        Loader {
            active: root.visitedTabs[0] === true
            sourceComponent: Component {
                StackView {
                    objectName: "stack_home"
                    initialItem: HomeView {
                        objectName: "page_home"
                        productViewModel: root.productViewModel
                        shown: root.selectedTab === 0
                        bottomMargin: root.tabBarHeight
                    }
                }
            }
        }
        Loader {
            active: root.visitedTabs[1] === true
            sourceComponent: Component {
                StackView {
                    objectName: "stack_scan"
                    initialItem: ScanView {
                        objectName: "page_scan"
                        productViewModel: root.productViewModel
                        reportFlow: reportFlowComponent
                        bottomMargin: root.tabBarHeight
                    }
                }
            }
        }
        Loader {
            active: root.visitedTabs[2] === true
            sourceComponent: Component {
                StackView {
                    objectName: "stack_compare"
                    initialItem: CompareProductsView {
                        objectName: "page_compare"
                        productViewModel: root.productViewModel
                        bottomMargin: root.tabBarHeight
                        onScanRequested: root.selectedTab = 1
                    }
                }
            }
        }
        Loader {
            active: root.visitedTabs[3] === true
            sourceComponent: Component {
                StackView {
                    objectName: "stack_ingredient_scan"
                    initialItem: CameraView {
                        objectName: "page_ingredient_scan"
                        detections: root.ingredientDetections
                        bottomInset: root.tabBarHeight
                        // The camera and the recogniser run only while this tab is the one shown.
                        active: root.selectedTab === 3 && root.visible && Window.window !== null
                            && Window.window.visibility !== Window.Hidden && Window.window.visibility !== Window.Minimized
                    }
                }
            }
        }
        Loader {
            active: root.visitedTabs[4] === true
            sourceComponent: Component {
                StackView {
                    objectName: "stack_settings"
                    initialItem: SettingsView {
                        objectName: "page_settings"
                        productViewModel: root.productViewModel
                        bottomMargin: root.tabBarHeight
                    }
                }
            }
        }
        // qmllint enable unqualified
    }

    TabBar {
        id: tabBar

        objectName: "tabBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 49
        currentIndex: root.selectedTab
        onCurrentIndexChanged: root.selectedTab = currentIndex

        background: BlurBackground {
            material: BlurBackground.Light
            // The stand-in cannot blur, so text scrolled under the bar would show through its labels:
            // nearly opaque instead.
            color: Qt.rgba(0.97, 0.97, 0.97, 0.97)

            Rectangle {
                // The platform's hairline above the bar.
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: 0.5
                color: Theme.separator
            }
        }

        NavigationTabButton {
            objectName: "tab_home"
            text: qsTrId("home")
            symbol: "house"
        }
        NavigationTabButton {
            objectName: "tab_scan"
            text: qsTrId("scan")
            symbol: "camera"
        }
        NavigationTabButton {
            objectName: "tab_compare"
            text: qsTrId("compare")
            symbol: "arrow.left.arrow.right"
        }
        NavigationTabButton {
            objectName: "tab_ingredient_scan"
            text: qsTrId("ingredient_scan")
            symbol: "text.viewfinder"
        }
        NavigationTabButton {
            objectName: "tab_settings"
            text: qsTrId("settings")
            symbol: "gearshape"
        }
    }
}
