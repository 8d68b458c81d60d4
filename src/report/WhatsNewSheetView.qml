import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.Platform

// The one-time introduction of the report feature: a title, a card with a pulsing flag, what the feature
// does and where to find it, and a "got it" button that stays at the bottom while the rest scrolls.
Item {
    id: root

    objectName: "whatsNewSheetView"

    /// The "got it" button.
    signal dismissRequested

    // Turns true once shown, which starts the flag's pulse.
    property bool animate: false

    Component.onCompleted: animate = true

    Flickable {
        id: scroll

        objectName: "whatsNewScroll"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: gotItButton.top
        anchors.bottomMargin: 16
        contentWidth: width
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AsNeeded
        }

        // On a wide window the card keeps to the reading width, centred, as the report form does.
        ColumnLayout {
            id: column

            objectName: "whatsNewColumn"
            width: Math.min(scroll.width, Theme.readingWidth + 2 * Theme.padding)
            x: Math.round((scroll.width - width) / 2)
            spacing: 20

            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 24
                spacing: 8

                Text {
                    objectName: "whatsNewTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTrId("whats_new")
                    font: Theme.systemFont(28, Font.Bold)
                    color: Theme.primary
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTrId("whats_new_subtitle")
                    font: Theme.subheadline
                    color: Theme.secondary
                }
            }

            Rectangle {
                objectName: "whatsNewCard"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.padding
                Layout.rightMargin: Theme.padding
                implicitHeight: card.implicitHeight + 48
                radius: 20
                color: Theme.secondarySystemBackground

                ColumnLayout {
                    id: card

                    anchors.fill: parent
                    anchors.margins: 24
                    spacing: 16

                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 80
                        implicitHeight: 80
                        radius: 40
                        color: Theme.withOpacity(Theme.red, 0.1)

                        SymbolIcon {
                            objectName: "whatsNewFlag"
                            anchors.centerIn: parent
                            size: 35
                            name: "flag.fill"
                            color: Theme.red

                            SequentialAnimation on scale {
                                running: root.animate
                                loops: Animation.Infinite

                                EaseMotion {
                                    from: 1.0
                                    to: 1.1
                                    seconds: 1
                                }
                                EaseMotion {
                                    from: 1.1
                                    to: 1.0
                                    seconds: 1
                                }
                            }
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 8
                        Layout.rightMargin: 8
                        spacing: 12

                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: qsTrId("report_feature_title")
                            font: Theme.systemFont(20, Font.DemiBold)
                            color: Theme.primary
                        }
                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: qsTrId("report_feature_description")
                            font: Theme.subheadline
                            color: Theme.secondary
                        }
                    }

                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.maximumWidth: card.width
                        implicitWidth: hint.implicitWidth + 32
                        implicitHeight: hint.implicitHeight + 20
                        radius: 20
                        color: Theme.withOpacity(Theme.blue, 0.1)

                        RowLayout {
                            id: hint

                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, parent.width - 32)
                            spacing: 8

                            SymbolIcon {
                                name: "hand.tap.fill"
                                color: Theme.blue
                                size: 14
                            }
                            Text {
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: qsTrId("report_feature_hint")
                                font: Theme.caption
                                color: Theme.secondary
                            }
                        }
                    }
                }
            }
        }
    }

    ProminentButton {
        id: gotItButton

        objectName: "whatsNewGotItButton"
        width: Math.max(0, Math.min(parent.width - 2 * Theme.padding, Theme.readingWidth))
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        textKey: "got_it"
        fill: Theme.blueFill
        onClicked: root.dismissRequested()
    }
}
