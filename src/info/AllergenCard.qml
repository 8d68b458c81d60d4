import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.Platform
import Ostrel.Product

// One allergen group on the selection screen: its emoji in a tinted circle, its title, where it was found
// when it is watched and found, and a switch. A tap anywhere on the card, or on the switch, raises tapped.
AbstractButton {
    id: root

    /// The group's key; the title is its localisation.
    property string key
    /// The emoji on the card (literal text).
    property string emoji
    /// Whether the group is watched.
    property bool selected
    /// Whether the group is watched and was found in the product.
    property bool detected
    /// Localisation key of where it was found, empty when not found.
    property string reasonKey
    /// The keyword found, as listed.
    property string keyword
    /// Colour of a watched card's circle and switch.
    property color accentColor: Theme.green
    /// Background of the card, and the colour of its finding's text and sign.
    property color cardColor: Theme.secondarySystemBackground
    property color findingColor: Theme.red

    signal tapped

    objectName: "allergenCard_" + key
    hoverEnabled: true
    implicitHeight: content.implicitHeight + 28
    onClicked: root.tapped()

    scale: root.hovered ? 1.02 : 1.0
    Behavior on scale {
        SpringMotion {
            response: 0.3
            dampingFraction: 0.7
        }
    }

    background: Item {
        CardShadow {
            anchors.fill: parent
            anchors.topMargin: root.hovered ? 4 : 2
            anchors.bottomMargin: root.hovered ? -4 : -2
            cornerRadius: 16
            shadowRadius: root.hovered ? 8 : 4
            shadowColor: root.detected ? Theme.red : Theme.black
            shadowOpacity: root.detected ? 0.15 : 0.05
        }
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: root.cardColor
            border.width: root.detected ? 1.5 : 0
            border.color: root.detected ? Theme.red : "transparent"
        }
    }

    contentItem: Item {}

    RowLayout {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 16

        Rectangle {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            radius: 22
            color: root.selected ? Qt.rgba(root.accentColor.r, root.accentColor.g, root.accentColor.b, 0.15)
                                 : Qt.rgba(Theme.gray.r, Theme.gray.g, Theme.gray.b, 0.1)

            Text {
                anchors.centerIn: parent
                text: root.emoji
                textFormat: Text.PlainText
                font.pixelSize: 20
                color: root.selected ? root.accentColor : Theme.gray
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Text {
                objectName: "allergenTitle_" + root.key
                Layout.fillWidth: true
                text: qsTrId(root.key)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Theme.primary
            }

            RowLayout {
                objectName: "allergenFinding_" + root.key
                visible: root.selected && root.detected
                Layout.fillWidth: true
                spacing: 6

                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 2
                    name: "exclamationmark.triangle.fill"
                    color: root.findingColor
                    size: 12
                }
                Text {
                    objectName: "allergenFindingText_" + root.key
                    Layout.fillWidth: true
                    text: root.reasonKey.length > 0 ? qsTrId(root.reasonKey) + ": " + root.keyword : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: root.findingColor
                }
            }
        }

        Switch {
            id: toggle

            objectName: "allergenSwitch_" + root.key
            // The switch only shows the choice; a tap on it is a tap on the card.
            checkable: false
            checked: root.selected
            padding: 0
            spacing: 0
            implicitWidth: 51
            implicitHeight: 31
            contentItem: Item {}
            Accessible.name: qsTrId(root.key)
            onClicked: root.tapped()

            indicator: Rectangle {
                implicitWidth: 51
                implicitHeight: 31
                x: 0
                y: (toggle.height - height) / 2
                radius: height / 2
                color: toggle.checked ? root.accentColor : Theme.systemGray4

                Behavior on color {
                    ColorAnimation {
                        duration: 150
                    }
                }

                Rectangle {
                    x: toggle.checked ? parent.width - width - 2 : 2
                    y: 2
                    width: 27
                    height: 27
                    radius: 13.5
                    color: Theme.white

                    Behavior on x {
                        SpringMotion {
                            response: 0.3
                            dampingFraction: 0.7
                        }
                    }
                }
            }
        }
    }
}
