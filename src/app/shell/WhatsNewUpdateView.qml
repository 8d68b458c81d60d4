import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.Platform

// What this release brings: a badge, a large title, a subtitle and one row per feature, with one "got it"
// button that stays at the bottom while the rows scroll. It only draws and reports the button; the tab view
// decides when it shows, which features it lists, and records that it was seen.
Item {
    id: root

    objectName: "whatsNewUpdateView"

    /// The "got_it" button was pressed.
    signal dismissRequested

    /// The rows, in display order: maps of localisation keys of title and description, a symbol and its colour
    /// ("titleKey", "descriptionKey", "systemImage", "color"), as the tab view's controller gives them for this
    /// build.
    property var features: []

    Rectangle {
        anchors.fill: parent
        color: Theme.systemBackground
    }

    Flickable {
        id: scroll

        objectName: "whatsNewUpdateScroll"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttonBar.top
        contentWidth: width
        contentHeight: content.implicitHeight + 24 + 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ScrollBar.vertical: ScrollBar {}

        // On a wide window the rows keep to the reading width, centred, as every tab's content does.
        ColumnLayout {
            id: content

            objectName: "whatsNewUpdateContent"
            x: Math.round((scroll.width - width) / 2)
            y: 24
            width: Math.max(0, Math.min(scroll.width - 40, Theme.readingWidth))
            spacing: 18

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 12

                Rectangle {
                    objectName: "whatsNewBadge"
                    implicitWidth: badgeRow.implicitWidth + 24
                    implicitHeight: badgeRow.implicitHeight + 14
                    radius: height / 2
                    color: Qt.rgba(Theme.blue.r, Theme.blue.g, Theme.blue.b, 0.12)

                    Row {
                        id: badgeRow

                        anchors.centerIn: parent
                        spacing: 8

                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "sparkles"
                            color: Theme.blue
                            size: Theme.caption.pixelSize
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTrId("whats_new_update_badge")
                            font.pixelSize: Theme.caption.pixelSize
                            font.bold: true
                            color: Theme.blue
                        }
                    }
                }
                Text {
                    objectName: "whatsNewTitle"
                    Layout.fillWidth: true
                    text: qsTrId("whats_new")
                    font.pixelSize: 34
                    font.bold: true
                    color: Theme.primary
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTrId("whats_new_update_subtitle")
                    font: Theme.subheadline
                    color: Theme.secondary
                    wrapMode: Text.Wrap
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 12

                Repeater {
                    objectName: "whatsNewFeatures"
                    model: root.features

                    delegate: Rectangle {
                        id: row

                        required property var modelData

                        objectName: "whatsNewFeature_" + modelData.titleKey
                        Layout.fillWidth: true
                        implicitHeight: Math.max(46, texts.implicitHeight) + 30
                        radius: 16
                        color: Theme.secondarySystemBackground
                        Accessible.role: Accessible.StaticText
                        Accessible.name: qsTrId(modelData.titleKey) + ". " + qsTrId(modelData.descriptionKey)

                        Rectangle {
                            id: iconTile

                            x: 15
                            y: 15
                            width: 46
                            height: 46
                            radius: 12
                            color: Qt.rgba(row.modelData.color.r, row.modelData.color.g, row.modelData.color.b, 0.14)

                            SymbolIcon {
                                anchors.centerIn: parent
                                name: row.modelData.systemImage
                                color: row.modelData.color
                                size: 21
                            }
                        }
                        ColumnLayout {
                            id: texts

                            anchors.left: iconTile.right
                            anchors.leftMargin: 14
                            anchors.right: parent.right
                            anchors.rightMargin: 15
                            y: 15
                            spacing: 6

                            Text {
                                Layout.fillWidth: true
                                text: qsTrId(row.modelData.titleKey)
                                font: Theme.headline
                                color: Theme.primary
                                wrapMode: Text.Wrap
                            }
                            Text {
                                Layout.fillWidth: true
                                text: qsTrId(row.modelData.descriptionKey)
                                font: Theme.subheadline
                                color: Theme.secondary
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }
        }
    }

    // The regular material under the button, so the rows pass behind it as they scroll.
    BlurBackground {
        id: buttonBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: gotIt.implicitHeight + 12 + 18
        material: BlurBackground.Regular

        AbstractButton {
            id: gotIt

            objectName: "whatsNewGotIt"
            width: content.width
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            implicitHeight: implicitContentHeight + 30
            Accessible.name: qsTrId("got_it")
            onClicked: root.dismissRequested()

            background: Rectangle {
                radius: 14
                color: Theme.blueFill
                opacity: gotIt.down ? 0.8 : 1
            }
            contentItem: Text {
                text: qsTrId("got_it")
                font: Theme.headline
                color: Theme.white
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
