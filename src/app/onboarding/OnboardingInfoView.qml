import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.App
import Ostrel.Platform
import Ostrel.Product

// One onboarding page: a glassy square card with the page's picture, and the title and text under it, white on
// the pager's colours. When the page becomes the active one the card, the title and the text come in one after
// another; when it stops being active they ease back out, ready to come in again. The steps and their numbers
// are OnboardingInfoController's; this only lays out and animates.
Item {
    id: root

    objectName: "onboardingInfoView"

    /// The page to show (an onboardingItem value).
    property var item
    /// Whether the pager shows this page now.
    property bool isActive: false
    /// Colour of the title and the text: white, or a deep shade of the page's colours where white would not
    /// read on them.
    property color textColor: "white"
    /// The least height the page lays out for, in points: a shorter page keeps that layout and scrolls.
    property real leastHeight: 0

    readonly property alias controller: controller

    function moveCard() {
        cardScale.moveTo(controller.imageScale, controller.cardMotion);
        cardOpacity.moveTo(controller.imageOpacity, controller.cardMotion);
    }
    function moveTitle() {
        titleOffset.moveTo(controller.titleOffset, controller.titleMotion);
        titleOpacity.moveTo(controller.titleOpacity, controller.titleMotion);
    }
    function moveContent() {
        contentOffset.moveTo(controller.contentOffset, controller.contentMotion);
        contentOpacity.moveTo(controller.contentOpacity, controller.contentMotion);
    }

    Component.onCompleted: {
        root.moveCard();
        root.moveTitle();
        root.moveContent();
        controller.appear();
    }

    OnboardingInfoController {
        id: controller

        item: root.item
        isActive: root.isActive
        // The title and the text keep their room; the card and the spaces give way on a short page.
        pageSize: Qt.size(column.width, root.height)
        textHeight: title.Layout.preferredHeight + content.Layout.preferredHeight
        leastHeight: root.leastHeight
    }

    Connections {
        target: controller

        function onCardMoved() {
            root.moveCard();
        }
        function onTitleMoved() {
            root.moveTitle();
        }
        function onContentMoved() {
            root.moveContent();
        }
    }

    OnboardingStagedValue {
        id: cardScale

        response: controller.cardSpringResponse
        dampingFraction: controller.cardSpringDamping
        easeSeconds: controller.resetSeconds
    }
    OnboardingStagedValue {
        id: cardOpacity

        response: controller.cardSpringResponse
        dampingFraction: controller.cardSpringDamping
        easeSeconds: controller.resetSeconds
    }
    OnboardingStagedValue {
        id: titleOffset

        response: controller.textSpringResponse
        dampingFraction: controller.textSpringDamping
        easeSeconds: controller.resetSeconds
    }
    OnboardingStagedValue {
        id: titleOpacity

        response: controller.textSpringResponse
        dampingFraction: controller.textSpringDamping
        easeSeconds: controller.resetSeconds
    }
    OnboardingStagedValue {
        id: contentOffset

        response: controller.textSpringResponse
        dampingFraction: controller.textSpringDamping
        easeSeconds: controller.resetSeconds
    }
    OnboardingStagedValue {
        id: contentOpacity

        response: controller.textSpringResponse
        dampingFraction: controller.textSpringDamping
        easeSeconds: controller.resetSeconds
    }

    // Scrolls only where the page is shorter than its least height (a notice above a small window); every
    // visit starts at the top, as the entrance plays from there.
    onIsActiveChanged: if (isActive)
        scroll.contentY = 0

    Flickable {
        id: scroll

        objectName: "onboardingPageScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: controller.contentHeight
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height + 0.5
        // A window grown back (the notice closed) leaves nothing to scroll.
        onContentHeightChanged: scroll.returnToBounds()

        ScrollIndicator.vertical: ScrollIndicator {
            active: scroll.interactive
        }
    }

    // The page's column, in the scrolling area.
    ColumnLayout {
        id: column

        parent: scroll.contentItem
        x: 32
        width: Math.max(0, scroll.width - 64)
        height: scroll.contentHeight
        spacing: controller.spacing

        // Three flexible spaces share what is left: the space under the text is twice the space over the card.
        Item {
            Layout.fillHeight: true
        }

        Item {
            id: card

            objectName: "onboardingCard"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: controller.cardSide
            Layout.preferredHeight: controller.cardSide
            visible: controller.cardSide > 0
            scale: cardScale.value
            opacity: cardOpacity.value

            OnboardingShadow {
                x: -margin
                y: -margin
                width: card.width + 2 * margin
                height: card.height + 2 * margin
                cornerRadius: 32
                shadowRadius: 20
                offsetY: 10
                color: Qt.rgba(0, 0, 0, 0.1)
            }

            BlurBackground {
                anchors.fill: parent
                material: BlurBackground.UltraThin
                radius: 32
                opacity: 0.3
            }

            // A hairline from white at half opacity (top leading) to nearly clear (bottom trailing): Qt Quick 6.4
            // strokes only in one colour, so it is painted.
            Canvas {
                anchors.fill: parent
                onWidthChanged: requestPaint()
                onHeightChanged: requestPaint()
                onPaint: {
                    const context = getContext("2d");
                    context.reset();
                    if (width < 2 || height < 2)
                        return;
                    const stroke = context.createLinearGradient(0, 0, width, height);
                    stroke.addColorStop(0, Qt.rgba(1, 1, 1, 0.5));
                    stroke.addColorStop(1, Qt.rgba(1, 1, 1, 0.1));
                    context.strokeStyle = stroke;
                    context.lineWidth = 1;
                    context.beginPath();
                    context.roundedRect(0.5, 0.5, width - 1, height - 1, 32, 32);
                    context.stroke();
                }
            }

            // The picture, by the first case that applies; the others are empty and draw nothing.
            LocalAnimationView {
                objectName: "onboardingAnimation"
                anchors.centerIn: parent
                // 200 high, 20 in from the card's sides.
                width: Math.max(0, card.width - 40)
                height: Math.max(0, Math.min(200, card.height - 40))
                visible: controller.pictureKind === OnboardingInfoController.Animation
                // Named only in its case: a view without names loads nothing.
                assetName: controller.pictureKind === OnboardingInfoController.Animation ? controller.pictureName : ""
                fallbackImageName: controller.pictureKind === OnboardingInfoController.Animation
                    ? controller.fallbackImageName : ""
            }

            // 120 high, 40 in from the card's sides. The platform fills it with white fading to 0.8 downwards
            // under a faint white glow; Qt Quick 6.4 cannot mask a gradient to a picture, so it is white at the mean.
            SymbolIcon {
                objectName: "onboardingSymbol"
                anchors.centerIn: parent
                visible: controller.pictureKind === OnboardingInfoController.Symbol
                name: controller.pictureKind === OnboardingInfoController.Symbol ? controller.pictureName : ""
                color: Qt.rgba(1, 1, 1, 0.9)
                size: Math.max(0, Math.min(120, card.height - 80))
            }

            Image {
                objectName: "onboardingImage"
                anchors.centerIn: parent
                width: Math.max(0, card.width - 40)
                height: Math.max(0, Math.min(200, card.height - 40))
                visible: controller.pictureKind === OnboardingInfoController.ImageAsset
                source: controller.imageSource
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                sourceSize.width: Math.max(1, Math.ceil(width * Screen.devicePixelRatio))
                sourceSize.height: Math.max(1, Math.ceil(height * Screen.devicePixelRatio))
            }

            Item {
                anchors.centerIn: parent
                width: emoji.implicitWidth
                height: emoji.implicitHeight
                visible: controller.pictureKind === OnboardingInfoController.Emoji

                // Black at opacity 0.2, blur radius 10, five points down.
                TextShadow {
                    x: -margin
                    y: 5 - margin
                    width: emoji.width + 2 * margin
                    height: emoji.height + 2 * margin
                    text: emoji.text
                    font: emoji.font
                    color: Qt.rgba(0, 0, 0, 0.2)
                    radius: 10
                }

                Text {
                    id: emoji

                    objectName: "onboardingEmoji"
                    text: controller.pictureKind === OnboardingInfoController.Emoji ? controller.pictureName : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 100
                }
            }
        }

        Item {
            Layout.preferredHeight: 20
            visible: card.visible
        }

        Text {
            id: title

            objectName: "onboardingTitle"
            Layout.fillWidth: true
            // Two lines at the full size; a longer title shrinks down to 0.8 of it before it is cut.
            Layout.preferredHeight: Math.min(titleRoom.implicitHeight, 2 * titleMetrics.height)
            text: root.item ? root.item.title : ""
            textFormat: Text.PlainText
            color: root.textColor
            font: Theme.systemFont(32, Font.Bold)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            fontSizeMode: Text.Fit
            minimumPixelSize: Math.ceil(32 * 0.8)
            opacity: titleOpacity.value
            transform: Translate {
                y: titleOffset.value
            }

            FontMetrics {
                id: titleMetrics

                font: title.font
            }
        }

        Text {
            id: content

            objectName: "onboardingContent"
            Layout.fillWidth: true
            // Four lines at the full size; a longer text shrinks down to 0.9 of it before it is cut.
            Layout.preferredHeight: Math.min(contentRoom.implicitHeight, 4 * (contentMetrics.height + 6))
            text: root.item ? root.item.content : ""
            textFormat: Text.PlainText
            color: root.textColor
            font: Theme.systemFont(17)
            // Six points between lines, in proportion so that a shrinking text keeps the same gaps relative to it.
            lineHeightMode: Text.ProportionalHeight
            lineHeight: (contentMetrics.height + 6) / contentMetrics.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 4
            elide: Text.ElideRight
            fontSizeMode: Text.Fit
            minimumPixelSize: Math.ceil(17 * 0.9)
            opacity: contentOpacity.value
            transform: Translate {
                y: contentOffset.value
            }

            FontMetrics {
                id: contentMetrics

                font: content.font
            }
        }

        Item {
            Layout.fillHeight: true
        }
        Item {
            Layout.fillHeight: true
        }
    }

    // The title's and the text's heights at their full size, measured apart from the texts shown: a text that
    // fits itself to its height would follow the room the column gives it, which follows these.
    Text {
        id: titleRoom

        visible: false
        width: column.width
        text: title.text
        textFormat: Text.PlainText
        font: title.font
        wrapMode: Text.WordWrap
        maximumLineCount: 2
    }
    Text {
        id: contentRoom

        visible: false
        width: column.width
        text: content.text
        textFormat: Text.PlainText
        font: content.font
        lineHeightMode: Text.ProportionalHeight
        lineHeight: content.lineHeight
        wrapMode: Text.WordWrap
        maximumLineCount: 4
    }
}
