import QtQuick
import QtQuick.Shapes
import Ostrel.Platform
import Ostrel.Scan

// A bottom panel that slides up over the screen and down below it. It is always there, also while down,
// so its content keeps following its data; showing or hiding it only moves it, with a spring. Fill the
// area the panel lies in; where it lies is HalfSheetController's rule.
Item {
    id: root

    /// Whether the panel is up; only its owner changes it (the panel has no gesture of its own).
    property bool isPresented: false
    /// The panel's height as a fraction (0 to 1) of this item's height.
    property real heightFraction: 0.5
    /// What the panel shows, under its grab handle.
    default property alias content: contentArea.data
    /// The panel's layout, for tests.
    readonly property HalfSheetController controller: controller
    /// How far up the panel is: 0 down, 1 up; springs between the two (and a little past 1).
    property real progress: isPresented ? 1 : 0
    /// Height at the bottom of this item that the host's own bars cover (the tab bar), in points: the panel's
    /// area ends above it, so the panel's last row and padding are never hidden, and its background reaches
    /// down under the bars. Down, the panel goes below the item's bottom edge all the same.
    property real bottomInset: 0

    readonly property real cornerRadius: 20
    // Drawn below the panel's bottom edge too, so neither the bars under it nor the spring's overshoot ever
    // show a gap under it.
    readonly property real underhang: 60 + bottomInset

    Behavior on progress {
        SpringMotion {
            response: 0.35
            dampingFraction: 0.8
        }
    }

    HalfSheetController {
        id: controller

        availableSize: Qt.size(root.width, Math.max(0, root.height - root.bottomInset))
        heightFraction: root.heightFraction
        presented: root.isPresented
    }

    Item {
        id: sheet

        objectName: "halfSheet"
        width: controller.sheetWidth
        height: controller.sheetHeight
        // A change of the area's size moves both ends at once; only the way between them springs.
        y: controller.upY + (controller.downY + root.bottomInset - controller.upY) * (1 - root.progress)
        visible: root.progress > 0 || root.isPresented

        // A soft shadow around the top edge, 5 up, as the platform's shadow of radius 10 at opacity 0.2.
        Rectangle {
            x: -6
            y: -11
            width: sheet.width + 12
            height: sheet.height + root.underhang
            radius: root.cornerRadius + 6
            color: Qt.rgba(0, 0, 0, 0.04)
        }
        Rectangle {
            x: -3
            y: -8
            width: sheet.width + 6
            height: sheet.height + root.underhang
            radius: root.cornerRadius + 3
            color: Qt.rgba(0, 0, 0, 0.06)
        }
        Rectangle {
            x: -1
            y: -6
            width: sheet.width + 2
            height: sheet.height + root.underhang
            radius: root.cornerRadius + 1
            color: Qt.rgba(0, 0, 0, 0.08)
        }

        // Top corners rounded, bottom corners square.
        Shape {
            objectName: "halfSheetBackground"
            width: sheet.width
            height: sheet.height + root.underhang
            // Qt 6.4's Shape draws unsmoothed geometry: multisampling keeps the rounded corners' edges soft.
            layer.enabled: true
            layer.samples: 4

            ShapePath {
                strokeWidth: -1
                fillColor: Theme.systemBackground
                fillRule: ShapePath.WindingFill
                startX: 0
                startY: root.cornerRadius

                PathArc {
                    x: root.cornerRadius
                    y: 0
                    radiusX: root.cornerRadius
                    radiusY: root.cornerRadius
                }
                PathLine {
                    x: sheet.width - root.cornerRadius
                    y: 0
                }
                PathArc {
                    x: sheet.width
                    y: root.cornerRadius
                    radiusX: root.cornerRadius
                    radiusY: root.cornerRadius
                }
                PathLine {
                    x: sheet.width
                    y: sheet.height + root.underhang
                }
                PathLine {
                    x: 0
                    y: sheet.height + root.underhang
                }
                PathLine {
                    x: 0
                    y: root.cornerRadius
                }
            }
        }

        // Taps on the panel stay on the panel, never reaching the camera picture under it.
        MouseArea {
            anchors.fill: parent
        }

        Rectangle {
            id: handle

            objectName: "halfSheetHandle"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 10
            width: 40
            height: 5
            radius: 3
            color: Theme.withOpacity(Theme.gray, 0.5)
        }

        Item {
            id: contentArea

            objectName: "halfSheetContent"
            anchors.top: handle.bottom
            anchors.topMargin: 10
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 30
        }
    }
}
