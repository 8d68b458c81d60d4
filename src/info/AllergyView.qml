pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.Data
import Ostrel.Info
import Ostrel.Platform

// The allergen selection screen, drawn inside a page or stack its caller provides: a green header over the
// sixteen group cards. Choosing a group stores the choice at once; every rule lives in AllergyController.
Item {
    id: root

    objectName: "allergyView"

    /// The shared view model, from the page that shows this screen.
    property ProductViewModel productViewModel
    /// The product searched for the chosen groups (settings passes an empty one).
    property Product product
    /// The settings store that keeps the choice, from the page that shows this screen.
    property SettingsStore settings

    readonly property alias controller: controller

    AllergyController {
        id: controller

        productViewModel: root.productViewModel
        product: root.product
        settings: root.settings
    }

    Component.onCompleted: controller.appear()

    Rectangle {
        anchors.fill: parent
        color: Theme.systemBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            objectName: "allergyHeader"
            Layout.fillWidth: true
            Layout.preferredHeight: headerRow.implicitHeight + 44
            z: 1
            opacity: controller.animateHeader ? 1 : 0
            scale: controller.animateHeader ? 1 : 0.95

            Behavior on opacity {
                SpringMotion {
                    response: 0.6
                    dampingFraction: 0.8
                }
            }
            Behavior on scale {
                SpringMotion {
                    response: 0.6
                    dampingFraction: 0.8
                }
            }

            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop {
                        position: 0
                        color: controller.headerStartColor
                    }
                    GradientStop {
                        position: 1
                        color: controller.headerEndColor
                    }
                }
            }

            RowLayout {
                id: headerRow

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                anchors.topMargin: 20

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    Text {
                        objectName: "allergyTitle"
                        Layout.fillWidth: true
                        text: qsTrId("allergies")
                        wrapMode: Text.Wrap
                        font.pixelSize: 34
                        font.weight: Font.Bold
                        color: Theme.white
                    }
                    Text {
                        objectName: "allergySubtitle"
                        Layout.fillWidth: true
                        text: qsTrId("avoid_reaction")
                        wrapMode: Text.Wrap
                        font.pixelSize: 16
                        font.weight: Font.Medium
                        // Opaque: the header is deepened just as far as full white needs.
                        color: Theme.white
                    }
                }
                SymbolIcon {
                    Layout.alignment: Qt.AlignVCenter
                    name: "allergens"
                    color: Qt.rgba(1, 1, 1, 0.9)
                    size: 40
                }
            }
        }

        Flickable {
            id: scroll

            objectName: "allergyCardList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: cardColumn.implicitHeight + 24
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
            }

            Column {
                id: cardColumn

                x: 16
                y: 12
                width: scroll.width - 32
                spacing: 12

                Repeater {
                    model: controller.cards

                    AllergenCard {
                        id: card

                        required property int index
                        required key
                        required emoji
                        required selected
                        required detected
                        required reasonKey
                        required keyword

                        width: cardColumn.width
                        accentColor: controller.accentColor
                        cardColor: controller.cardColor
                        findingColor: controller.findingColor
                        onTapped: controller.toggle(card.key)

                        // The entrance: each card rises 50 points into place and fades in, 0.1 s after the one
                        // above it.
                        opacity: controller.showingRows ? 1 : 0
                        transform: Translate {
                            y: controller.showingRows ? 0 : 50

                            Behavior on y {
                                SequentialAnimation {
                                    PauseAnimation {
                                        duration: card.index * 100
                                    }
                                    SpringMotion {
                                        response: 0.6
                                        dampingFraction: 0.8
                                    }
                                }
                            }
                        }
                        Behavior on opacity {
                            SequentialAnimation {
                                PauseAnimation {
                                    duration: card.index * 100
                                }
                                SpringMotion {
                                    response: 0.6
                                    dampingFraction: 0.8
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
