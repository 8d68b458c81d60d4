import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product
import Ostrel.Scan

// The not-found pop-up: a dimmed area (a tap closes the pop-up) under a card with a turning magnifying
// glass, a title, a short explanation, "try_ingredient_scan" and "close". Shown while the view model's
// pop-up flag is set; both ways out clear it. Its title and explanation tell a product the database does not
// hold apart from a lookup that failed, with its cause (PopupController).
Item {
    id: root

    objectName: "popupView"

    /// The shared view model whose pop-up flag this clears, handed down by the page.
    property ProductViewModel productViewModel: null
    /// Space between the card and each side edge of the pop-up, in points.
    property real cardInset: 40
    /// Whether the pop-up is shown: the dimmed area fades and the card scales in and out with it.
    property bool presented: true
    /// "try_ingredient_scan" was tapped and the pop-up closed: the host shows an ingredient scan.
    signal ingredientScanRequested

    readonly property alias controller: controller

    visible: dim.opacity > 0 || card.scale > 0
    // While up it holds the focus, so Escape closes it as "close" does, and nothing under it.
    Keys.onEscapePressed: event => {
        if (root.presented)
            controller.dismiss();
        else
            event.accepted = false;
    }
    onPresentedChanged: {
        if (root.presented)
            root.forceActiveFocus();
    }
    Component.onCompleted: {
        if (root.presented)
            root.forceActiveFocus();
    }

    PopupController {
        id: controller

        productViewModel: root.productViewModel
        onIngredientScanRequested: root.ingredientScanRequested()
    }

    Rectangle {
        id: dim

        objectName: "popupDim"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.4)
        opacity: root.presented ? 1 : 0

        Behavior on opacity {
            EaseMotion {}
        }

        MouseArea {
            anchors.fill: parent
            onClicked: controller.dismiss()
        }
    }

    Rectangle {
        id: card

        objectName: "popupCard"
        anchors.centerIn: parent
        width: parent.width - 2 * root.cardInset
        height: cardColumn.implicitHeight + 60
        radius: 20
        color: Theme.systemBackground
        scale: root.presented ? 1 : 0

        Behavior on scale {
            EaseMotion {}
        }

        // The card takes its own taps: only the dimmed area around it closes the pop-up.
        MouseArea {
            anchors.fill: parent
        }

        CardShadow {
            anchors.fill: parent
            z: -1
            cornerRadius: card.radius
            shadowRadius: 10
        }

        ColumnLayout {
            id: cardColumn

            anchors.fill: parent
            anchors.margins: 30
            spacing: 20

            SymbolIcon {
                objectName: "popupGlass"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 60
                Layout.preferredHeight: 60
                size: 60
                name: "magnifyingglass"
                color: Theme.red

                RotationAnimator on rotation {
                    from: 0
                    to: 360
                    duration: 2000
                    loops: Animation.Infinite
                    running: root.visible
                }
            }

            Text {
                objectName: "popupTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTrId(controller.titleKey)
                font.pixelSize: Theme.title2.pixelSize
                font.weight: Font.Bold
                color: Theme.primary
            }

            Text {
                objectName: "popupMessage"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.padding
                Layout.rightMargin: Theme.padding
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTrId(controller.messageKey)
                font: Theme.body
                color: Theme.primary
            }

            AbstractButton {
                id: tryButton

                objectName: "popupTryIngredientScan"
                Layout.fillWidth: true
                padding: Theme.padding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                Accessible.name: qsTrId("try_ingredient_scan")
                onClicked: controller.tryIngredientScan()

                background: Rectangle {
                    radius: 10
                    color: Theme.blueFill
                    opacity: tryButton.down ? 0.8 : 1
                }

                contentItem: Text {
                    text: qsTrId("try_ingredient_scan")
                    font: Theme.headline
                    color: Theme.white
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                }
            }

            AbstractButton {
                id: closeButton

                objectName: "popupClose"
                Layout.alignment: Qt.AlignHCenter
                padding: 6
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                Accessible.name: qsTrId("close")
                onClicked: controller.dismiss()

                contentItem: Text {
                    text: qsTrId("close")
                    font: Theme.subheadline
                    color: Theme.blue
                    opacity: closeButton.down ? 0.6 : 1
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
