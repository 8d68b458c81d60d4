import QtQuick
import QtQuick.Layouts
import Ostrel.Platform

// The thanks after a report was sent: a green check that springs in, a title and a line of thanks that
// rise into place, and an "ok" button that fades in last.
Item {
    id: root

    objectName: "successSheetView"

    /// The "ok" button.
    signal dismissRequested

    // Starts false and turns true once shown, which plays the entrance.
    property bool showCheckmark: false

    // The one button has the keyboard from the start, so Return answers it as soon as the sheet shows.
    Component.onCompleted: {
        showCheckmark = true;
        okButton.forceActiveFocus();
    }

    // The badge and the texts, in the middle of the room above the button; on a small window (half of a
    // 568-point one) they scroll, and the button stays in view.
    Flickable {
        id: upper

        objectName: "successContent"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: okButton.top
        anchors.bottomMargin: 12
        contentWidth: width
        contentHeight: Math.max(height, content.implicitHeight + 2 * upper.handleRoom)
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        // Kept clear at the top for the sheet's grab handle.
        readonly property real handleRoom: 22

        // On a wide window the thanks keep to the reading width, centred, as the form before them.
        ColumnLayout {
            id: content

            objectName: "successBody"
            width: Math.min(upper.width, Theme.readingWidth)
            x: Math.round((upper.width - width) / 2)
            y: Math.max(upper.handleRoom, (upper.height - implicitHeight) / 2)
            spacing: 24

            Item {
                objectName: "successBadge"
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 100
                implicitHeight: 100

                Rectangle {
                    anchors.centerIn: parent
                    width: 100
                    height: 100
                    radius: 50
                    color: Theme.withOpacity(Theme.green, 0.1)
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 80
                    height: 80
                    radius: 40
                    color: Theme.withOpacity(Theme.green, 0.2)
                    scale: root.showCheckmark ? 1 : 0.5

                    Behavior on scale {
                        SpringMotion {
                            response: 0.5
                            dampingFraction: 0.6
                        }
                    }
                }
                SymbolIcon {
                    objectName: "successCheckmark"
                    anchors.centerIn: parent
                    size: 60
                    name: "checkmark.circle.fill"
                    color: Theme.green
                    scale: root.showCheckmark ? 1 : 0
                    opacity: root.showCheckmark ? 1 : 0

                    Behavior on scale {
                        SpringMotion {
                            response: 0.5
                            dampingFraction: 0.6
                        }
                    }
                    Behavior on opacity {
                        SpringMotion {
                            response: 0.5
                            dampingFraction: 0.6
                        }
                    }
                }
            }

            ColumnLayout {
                id: texts

                Layout.fillWidth: true
                Layout.leftMargin: 32
                Layout.rightMargin: 32
                spacing: 12
                opacity: root.showCheckmark ? 1 : 0
                transform: Translate {
                    y: root.showCheckmark ? 0 : 20

                    Behavior on y {
                        SequentialAnimation {
                            PauseAnimation {
                                duration: 200
                            }
                            EaseMotion {
                                curve: EaseMotion.EaseOut
                                seconds: 0.4
                            }
                        }
                    }
                }

                Behavior on opacity {
                    SequentialAnimation {
                        PauseAnimation {
                            duration: 200
                        }
                        EaseMotion {
                            curve: EaseMotion.EaseOut
                            seconds: 0.4
                        }
                    }
                }

                Text {
                    objectName: "successTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTrId("thank_you")
                    font: Theme.systemFont(28, Font.Bold)
                    color: Theme.primary
                }
                Text {
                    objectName: "successMessage"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTrId("report_thank_you_message")
                    font: Theme.body
                    color: Theme.secondary
                }
            }
        }
    }

    ProminentButton {
        id: okButton

        objectName: "successOkButton"
        width: Math.max(0, Math.min(parent.width - 2 * Theme.padding, Theme.readingWidth))
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        textKey: "ok"
        fill: Theme.greenFill
        opacity: root.showCheckmark ? 1 : 0
        onClicked: root.dismissRequested()
        Keys.onReturnPressed: okButton.clicked()
        Keys.onEnterPressed: okButton.clicked()

        Behavior on opacity {
            SequentialAnimation {
                PauseAnimation {
                    duration: 400
                }
                EaseMotion {
                    curve: EaseMotion.EaseOut
                    seconds: 0.3
                }
            }
        }
    }
}
