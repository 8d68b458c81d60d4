pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import Ostrel.App
import Ostrel.Data
import Ostrel.Platform

// The first screen: three introduction pages over a moving colour background, the page dots, and a "next"
// button that becomes "finish" on the last page; "skip" jumps to the last page. Finishing stores true under
// "hasCompletedOnboarding" in settings and nothing else: whoever shows this screen watches that key and
// replaces it. Every step is OnboardingController's; this lays out and animates.
Item {
    id: root

    objectName: "onboardingView"

    /// The settings store that receives "hasCompletedOnboarding"; the application's by default.
    property SettingsStore settings: ScreenServices.settings
    /// The height of the smallest window, in points; the window's own least height by default. A page never
    /// lays out shorter than it does there: beside a notice, which takes part of the window, it scrolls.
    property real smallestWindowHeight: Window.window ? Window.window.minimumHeight : 0

    readonly property alias controller: controller
    /// Drives the orbits of the two background lights: from 0 to 1 in 8 s and back, for as long as the screen
    /// shows.
    property real backgroundPhase
    /// The page's colours, cross-fading over 0.8 s when the page changes.
    property color leadingColor: controller.leadingColor
    property color trailingColor: controller.trailingColor

    focus: true
    Keys.onLeftPressed: controller.currentPageIndex = controller.currentPageIndex - 1
    Keys.onRightPressed: controller.currentPageIndex = controller.currentPageIndex + 1

    Behavior on leadingColor {
        ColorAnimation {
            duration: 800
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
        }
    }
    Behavior on trailingColor {
        ColorAnimation {
            duration: 800
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
        }
    }

    SequentialAnimation on backgroundPhase {
        objectName: "backgroundOrbit"
        loops: Animation.Infinite

        NumberAnimation {
            from: 0
            to: 1
            duration: 8000
        }
        NumberAnimation {
            from: 1
            to: 0
            duration: 8000
        }
    }

    Component.onCompleted: controller.appear()

    OnboardingController {
        id: controller

        settings: root.settings
    }

    // The background: a diagonal gradient of the page's colours and two soft lights on slow orbits.
    Shape {
        objectName: "onboardingBackground"
        anchors.fill: parent

        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: root.width
                y2: root.height

                GradientStop {
                    position: 0
                    color: root.leadingColor
                }
                GradientStop {
                    position: 1
                    color: root.trailingColor
                }
            }

            startX: 0
            startY: 0
            PathLine {
                x: root.width
                y: 0
            }
            PathLine {
                x: root.width
                y: root.height
            }
            PathLine {
                x: 0
                y: root.height
            }
            PathLine {
                x: 0
                y: 0
            }
        }
    }

    OnboardingGlow {
        readonly property point offset: controller.glowOffset(0, root.backgroundPhase, Qt.size(root.width, root.height))

        objectName: "onboardingLightWhite"
        x: offset.x
        y: offset.y
        width: 1.2 * root.width
        height: width
        color: Qt.rgba(1, 1, 1, 0.3)
    }

    OnboardingGlow {
        readonly property point offset: controller.glowOffset(1, root.backgroundPhase, Qt.size(root.width, root.height))

        objectName: "onboardingLightColour"
        x: offset.x
        y: offset.y
        width: 0.8 * root.width
        height: width
        color: Theme.withOpacity(root.trailingColor, 0.5)
    }

    FloatingParticlesView {
        anchors.fill: parent
        opacity: 0.6
    }

    // Skip in the top trailing corner, on every page but the last.
    AbstractButton {
        id: skipButton

        objectName: "onboardingSkipButton"
        anchors.top: parent.top
        anchors.topMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 24
        leftPadding: 20
        rightPadding: 20
        topPadding: 10
        bottomPadding: 10
        enabled: controller.showsSkip
        opacity: controller.showsSkip ? 1 : 0
        scale: controller.showsSkip ? 1 : 0
        visible: opacity > 0
        onClicked: controller.skipToLastPage()

        Behavior on opacity {
            EaseMotion {
                seconds: 0.3
            }
        }
        Behavior on scale {
            EaseMotion {
                seconds: 0.3
            }
        }

        contentItem: Text {
            text: qsTrId("skip")
            textFormat: Text.PlainText
            font: Theme.systemFont(16, Font.Medium)
            color: controller.textColor
        }
        background: Item {
            BlurBackground {
                anchors.fill: parent
                material: BlurBackground.UltraThin
                radius: height / 2
                opacity: 0.3
            }
            // Under white text, an opaque plate of the page's own colours that white reads on, whatever light
            // drifts behind the button.
            Rectangle {
                objectName: "onboardingSkipFill"
                anchors.fill: parent
                radius: height / 2
                color: controller.skipFillColor
            }
        }
    }

    // The pages, side by side; a swipe or the buttons change the page and a spring slides them there.
    Item {
        id: pager

        /// The page at the left edge, fractional while sliding.
        property real position: 0
        /// The room a page has in the smallest window, where the controls are as close as in any short one.
        readonly property real leastPageHeight: Math.max(0, root.smallestWindowHeight - (root.height - height))

        function settle() {
            pageSpring.stop();
            pageSpring.to = controller.currentPageIndex;
            pageSpring.start();
        }

        objectName: "onboardingPager"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: skipButton.bottom
        anchors.topMargin: 8
        anchors.bottom: controls.top
        anchors.bottomMargin: 8
        clip: true
        visible: controller.pageCount > 0

        SpringMotion {
            id: pageSpring

            target: pager
            property: "position"
            response: controller.pageSpringResponse
            dampingFraction: controller.pageSpringDamping
        }

        Connections {
            target: controller

            function onCurrentPageIndexChanged() {
                if (!swipe.active)
                    pager.settle();
            }
        }

        Repeater {
            model: controller.manager.items

            OnboardingInfoView {
                required property int index
                required property var modelData

                objectName: "onboardingPage_" + index
                x: (index - pager.position) * pager.width
                width: pager.width
                height: pager.height
                visible: Math.abs(index - pager.position) < 1
                item: modelData
                textColor: controller.pageTextColor(index)
                leastHeight: pager.leastPageHeight
                isActive: index === controller.currentPageIndex
            }
        }

        DragHandler {
            id: swipe

            property real startPosition: 0

            target: null
            yAxis.enabled: false
            onActiveChanged: {
                if (active) {
                    pageSpring.stop();
                    swipe.startPosition = pager.position;
                    return;
                }
                // Past a fifth of the width, or flung, the swipe turns the page; otherwise it springs back.
                const start = Math.round(swipe.startPosition);
                const moved = pager.position - swipe.startPosition;
                const flung = -swipe.centroid.velocity.x / Math.max(1, pager.width);
                let page = start;
                if (moved > 0.2 || flung > 0.8)
                    page = start + 1;
                else if (moved < -0.2 || flung < -0.8)
                    page = start - 1;
                page = Math.max(0, Math.min(controller.pageCount - 1, page));
                if (page === controller.currentPageIndex)
                    pager.settle();
                else
                    controller.currentPageIndex = page;
            }
            onTranslationChanged: {
                if (!active)
                    return;
                const position = swipe.startPosition - swipe.translation.x / Math.max(1, pager.width);
                pager.position = Math.max(-0.25, Math.min(controller.pageCount - 0.75, position));
            }
        }
    }

    // The page dots and the next/finish button, 60 above the bottom; closer to it and to each other in a short
    // window, where every point goes to the page's picture.
    Item {
        id: controls

        readonly property bool compact: root.height < 600

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: compact ? 24 : 60
        height: indicator.height + (compact ? 16 : 32) + nextButton.height

        CustomPageIndicator {
            id: indicator

            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            numberOfPages: controller.pageCount
            currentPage: controller.currentPageIndex
        }

        AbstractButton {
            id: nextButton

            objectName: "onboardingNextButton"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: controller.isLastPage ? 200 : 160
            height: 56
            // Pressed in while the finger is down and for a moment after the press.
            scale: controller.isAnimating || pressed ? 0.95 : 1
            onClicked: controller.advance()

            Behavior on width {
                SpringMotion {
                    response: 0.4
                    dampingFraction: 0.8
                }
            }
            Behavior on scale {
                SpringMotion {
                    response: 0.3
                    dampingFraction: 0.6
                }
            }

            contentItem: Item {
                Row {
                    anchors.centerIn: parent
                    spacing: 12

                    Text {
                        objectName: "onboardingNextLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: controller.isLastPage ? qsTrId("finish_btn") : qsTrId("next")
                        textFormat: Text.PlainText
                        font: Theme.systemFont(18, Font.DemiBold)
                        color: controller.leadingColor
                    }
                    SymbolIcon {
                        objectName: "onboardingNextSymbol"
                        anchors.verticalCenter: parent.verticalCenter
                        name: controller.isLastPage ? "checkmark" : "arrow.right"
                        color: controller.leadingColor
                        size: 16
                    }
                }
            }
            background: Item {
                OnboardingShadow {
                    x: -margin
                    y: -margin
                    width: nextButton.width + 2 * margin
                    height: nextButton.height + 2 * margin
                    cornerRadius: 28
                    shadowRadius: 20
                    offsetY: 10
                    color: Qt.rgba(0, 0, 0, 0.15)
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 28
                    color: "white"
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, 0.5)
                }
            }
        }
    }
}
