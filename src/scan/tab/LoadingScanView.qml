import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.Platform

// The overlay over the scan tab while a lookup runs: a dimmed area that takes every tap, a ring with a
// turning arc and a pulsing disc, "loading" and, when the owner offers it, a cancel button. It knows
// nothing of the lookup; the owner shows and hides it.
Item {
    id: root

    objectName: "loadingScanView"

    /// Whether the cancel button shows; without it the column holds only the indicator and the text.
    property bool cancellable: false
    /// The cancel button was tapped.
    signal cancel

    // The dimmed area swallows taps: the tab under it must not react while a lookup runs. Dark enough that
    // white text reads at 4.5:1 over the whitest screen under it (White theme, a white card).
    Rectangle {
        objectName: "loadingDim"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.65)

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: Theme.spacing

        Item {
            objectName: "loadingIndicator"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 80
            implicitHeight: 80

            // The ring.
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 8
                border.color: Qt.rgba(1, 1, 1, 0.1)
                // A border lies inside the item; the stroke of a circle of this size is centred on it.
                anchors.margins: -4
            }

            // The arc: seven tenths of the circle, starting at three o'clock, one turn a second.
            Canvas {
                id: arc

                objectName: "loadingArc"
                // Room for the half of the stroke that lies outside the circle.
                anchors.fill: parent
                anchors.margins: -2
                onPaint: {
                    const ctx = getContext("2d");
                    ctx.reset();
                    ctx.strokeStyle = "white";
                    ctx.lineWidth = 4;
                    ctx.lineCap = "butt";
                    ctx.beginPath();
                    ctx.arc(width / 2, height / 2, 40, 0, 2 * Math.PI * 0.7, false);
                    ctx.stroke();
                }

                RotationAnimator on rotation {
                    objectName: "arcAnimation"
                    from: 0
                    to: 360
                    duration: 1000
                    loops: Animation.Infinite
                    running: root.visible
                }
            }

            // The pulse: grows from 0.9 to 1.2 in half a second and back.
            Rectangle {
                id: pulse

                objectName: "loadingPulse"
                anchors.centerIn: parent
                width: 65
                height: 65
                radius: width / 2
                color: Qt.rgba(1, 1, 1, 0.1)

                SequentialAnimation on scale {
                    objectName: "pulseAnimation"
                    loops: Animation.Infinite
                    running: root.visible

                    EaseMotion {
                        from: 0.9
                        to: 1.2
                        seconds: 0.5
                    }
                    EaseMotion {
                        from: 1.2
                        to: 0.9
                        seconds: 0.5
                    }
                }
            }
        }

        Text {
            objectName: "loadingText"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 20
            text: qsTrId("loading")
            font: Theme.headline
            color: Theme.white
        }

        AbstractButton {
            id: cancelButton

            objectName: "loadingCancelButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 24
            visible: root.cancellable
            leftPadding: 24
            rightPadding: 24
            topPadding: 10
            bottomPadding: 10
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            Accessible.name: qsTrId("cancel")
            onClicked: root.cancel()

            background: Rectangle {
                radius: height / 2
                // Light enough to show the button, dark enough for its white text at 4.5:1.
                color: Qt.rgba(1, 1, 1, cancelButton.down ? 0.08 : 0.15)
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.5)
            }

            contentItem: Text {
                text: qsTrId("cancel")
                font.pixelSize: Theme.subheadline.pixelSize
                font.weight: Font.DemiBold
                color: Theme.white
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
