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
    /// Least space between the card and the top and bottom edges, in points. A card too tall for the space
    /// it is given (a long explanation on a small window) first closes up the gaps between its parts, then
    /// scrolls its content.
    property real verticalGap: Theme.padding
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
        height: Math.min(cardScroll.contentHeight, card.available)
        radius: 20
        color: Theme.systemBackground
        scale: root.presented ? 1 : 0

        readonly property real available: Math.max(0, root.height - 2 * root.verticalGap)
        // The parts alone, without the gaps between them: what the gaps are chosen by, so that the choice
        // does not depend on itself.
        readonly property real partsHeight: glass.Layout.preferredHeight + titleText.implicitHeight
            + messageText.implicitHeight + tryButton.implicitHeight + closeButton.implicitHeight
        readonly property bool roomy: partsHeight + 4 * 20 + 2 * 30 <= available
        readonly property real gap: roomy ? 20 : 10
        readonly property real verticalPadding: roomy ? 30 : 20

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

        Flickable {
            id: cardScroll

            objectName: "popupScroll"
            anchors.fill: parent
            contentWidth: width
            contentHeight: cardColumn.implicitHeight + 2 * card.verticalPadding
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height + 0.5
            // Only a card cut short needs it; the content keeps 20 points or more off the rounded corners.
            clip: interactive
            onContentHeightChanged: cardScroll.returnToBounds()

            ScrollIndicator.vertical: ScrollIndicator {
                active: cardScroll.interactive
            }
        }

        ColumnLayout {
            id: cardColumn

            parent: cardScroll.contentItem
            x: 30
            y: card.verticalPadding
            width: cardScroll.width - 60
            spacing: card.gap

            SymbolIcon {
                id: glass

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
                id: titleText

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
                id: messageText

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
