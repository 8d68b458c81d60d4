pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.Platform

// One better alternative: its picture, name and brand, chips for its verdict, its personal alerts and its
// score, and up to three reasons; the whole row opens the alternative.
AbstractButton {
    id: root

    /// The alternative as the alternatives controller gives it (see BetterAlternativesController.rows); by
    /// default an empty row of that shape.
    property var row: ({
            id: "",
            product: null,
            name: "",
            nameIsPlaceholder: true,
            brand: "",
            brandIsPlaceholder: true,
            statusKey: "status_unknown",
            statusColor: Theme.gray,
            alertsText: "",
            alertsColor: Theme.green,
            scoreText: "",
            scoreColor: Theme.blue,
            reasonKeys: [],
            imageSource: "",
            imagePhase: "failed"
        })

    /// The row's stored picture could not be drawn; the owner falls back to the picture address.
    signal pictureFailed

    objectName: "alternativeRow"
    implicitWidth: 326
    padding: 12
    Accessible.name: root.row.nameIsPlaceholder ? qsTrId("unknown_product") : root.row.name

    component RecommendationChip: Item {
        id: chip

        property string text
        property color color

        // At least 82 wide so the chips line up in columns; never wider than the row.
        width: Math.min(Math.max(82, implicitWidth), parent ? parent.width : implicitWidth)
        height: implicitHeight
        implicitWidth: Math.ceil(chipMetrics.advanceWidth) + 16
        implicitHeight: Math.ceil(chipMetrics.height) + 8

        // Measured apart from the label: a label that shrinks to fit has no natural width of its own.
        TextMetrics {
            id: chipMetrics

            text: chip.text
            font: chipLabel.font
        }

        // The tint hugs the label at the cell's leading edge; the rest of the cell stays clear.
        Rectangle {
            width: Math.min(parent.width, chip.implicitWidth)
            height: parent.height
            radius: 8
            color: Theme.withOpacity(chip.color, 0.12)

            Text {
                id: chipLabel

                objectName: "chipText"
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                anchors.topMargin: 4
                anchors.bottomMargin: 4
                text: chip.text
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(Theme.caption2.pixelSize * 0.75)
                font: Theme.withWeight(Theme.caption2, Font.DemiBold)
                color: chip.color
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    component ReasonLine: RowLayout {
        id: reasonLine

        required property string modelData

        objectName: "reason_" + modelData
        Layout.fillWidth: true
        spacing: 6

        SymbolIcon {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 2
            name: "checkmark.circle.fill"
            color: Theme.green
            size: 11
        }
        Text {
            Layout.fillWidth: true
            text: qsTrId(reasonLine.modelData)
            wrapMode: Text.Wrap
            font: Theme.caption2
            color: Theme.secondary
        }
    }

    background: Rectangle {
        radius: 12
        color: Theme.secondarySystemBackground
    }

    contentItem: RowLayout {
        spacing: 12

        // The picture: stored or downloaded, a spinner while it loads, a symbol when there is none.
        Rectangle {
            objectName: "alternativePicture"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 58
            Layout.preferredHeight: 58
            radius: 10
            color: Theme.systemGray5
            clip: true

            Image {
                objectName: "pictureImage"
                anchors.fill: parent
                visible: root.row.imagePhase === "picture"
                source: root.row.imageSource
                asynchronous: true
                sourceSize.width: 116
                sourceSize.height: 116
                fillMode: Image.PreserveAspectCrop
                onStatusChanged: {
                    if (status === Image.Error)
                        root.pictureFailed();
                }
            }
            BusyIndicator {
                objectName: "pictureLoading"
                anchors.centerIn: parent
                width: 28
                height: 28
                visible: running
                running: root.row.imagePhase === "loading"
            }
            SymbolIcon {
                objectName: "pictureMissing"
                anchors.fill: parent
                anchors.margins: 12
                visible: root.row.imagePhase === "failed"
                name: "photo"
                color: Theme.secondary
                size: 34
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 3

                    Text {
                        objectName: "alternativeName"
                        Layout.fillWidth: true
                        text: root.row.nameIsPlaceholder ? qsTrId("unknown_product") : root.row.name
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        // At most two lines, then cut. Qt Quick cannot shrink a wrapping text only once two lines are
                        // not enough: its fitting modes shrink towards a single line first.
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font: Theme.withWeight(Theme.subheadline, Font.DemiBold)
                        color: Theme.primary
                    }
                    Text {
                        objectName: "alternativeBrand"
                        Layout.fillWidth: true
                        text: root.row.brandIsPlaceholder ? qsTrId("unknown_brand") : root.row.brand
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font: Theme.caption
                        color: Theme.secondary
                    }
                }
                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 3
                    // The row's spacing on both sides of a flexible gap of at least 8.
                    Layout.leftMargin: 16
                    name: "chevron.right"
                    color: Theme.secondary
                    size: 12
                }
            }

            // As many chips on a line as fit; a positioner, so its height always follows the chips'.
            Flow {
                objectName: "alternativeChips"
                Layout.fillWidth: true
                spacing: 6

                RecommendationChip {
                    objectName: "statusChip"
                    text: qsTrId(root.row.statusKey)
                    color: root.row.statusColor
                }
                RecommendationChip {
                    objectName: "alertsChip"
                    text: root.row.alertsText
                    color: root.row.alertsColor
                }
                RecommendationChip {
                    objectName: "scoreChip"
                    text: root.row.scoreText
                    color: root.row.scoreColor
                }
            }

            ColumnLayout {
                objectName: "alternativeReasons"
                visible: root.row.reasonKeys.length > 0
                Layout.fillWidth: true
                spacing: 5

                Repeater {
                    model: root.row.reasonKeys

                    ReasonLine {}
                }
            }
        }
    }
}
