pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product

// Why the verdict is what it is: its status and confidence, the sources that decided it, the findings
// behind it (reasons in the status's colour, warnings in orange) and the user's personal avoidance matches.
Item {
    id: root

    objectName: "verdictEvidenceView"

    /// The product whose verdict is explained.
    property Product product
    /// The shared view model (the theme sets the card's background); the application's by default.
    property ProductViewModel productViewModel: ProductServices.productViewModel
    /// The settings store holding the avoidance flags; the application's by default.
    property SettingsStore settings: ProductServices.settings

    readonly property alias controller: controller

    implicitWidth: 358
    implicitHeight: content.implicitHeight + 32

    VerdictEvidenceController {
        id: controller

        product: root.product
        productViewModel: root.productViewModel
        settings: root.settings
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.separator
    }

    component MetricRow: RowLayout {
        id: metricRow

        property string label
        property string value
        property color valueColor

        spacing: 10

        Text {
            text: metricRow.label
            font: Theme.subheadline
            color: Theme.secondary
        }
        Item {
            Layout.fillWidth: true
        }
        EvidenceChip {
            objectName: "metricChip"
            text: metricRow.value
            color: metricRow.valueColor
        }
    }

    component FindingGroup: ColumnLayout {
        id: findingGroup

        required property var modelData

        objectName: "findingGroup_" + modelData.kind
        Layout.fillWidth: true
        spacing: 8

        Text {
            Layout.fillWidth: true
            text: qsTrId(findingGroup.modelData.titleKey)
            wrapMode: Text.Wrap
            font: Theme.withWeight(Theme.subheadline, Font.DemiBold)
            color: Theme.primary
        }
        Repeater {
            model: findingGroup.modelData.rows

            RowLayout {
                id: evidenceRow

                required property var modelData
                required property int index

                objectName: "evidenceRow_" + index
                Layout.fillWidth: true
                spacing: 8

                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 7
                    implicitWidth: 7
                    implicitHeight: 7
                    radius: 3.5
                    color: findingGroup.modelData.color
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 3

                    Text {
                        objectName: "finding"
                        Layout.fillWidth: true
                        text: evidenceRow.modelData.finding
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.withWeight(Theme.subheadline, Font.DemiBold)
                        color: Theme.primary
                    }
                    Text {
                        objectName: "explanation"
                        visible: evidenceRow.modelData.explanation.length > 0
                        Layout.fillWidth: true
                        text: evidenceRow.modelData.explanation
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.caption
                        color: Theme.secondary
                    }
                }
            }
        }
    }

    component AvoidanceMatchRow: Rectangle {
        id: matchRow

        required property var modelData

        objectName: "avoidanceRow_" + modelData.id
        Layout.fillWidth: true
        implicitHeight: matchContent.implicitHeight + 20
        radius: 10
        color: Theme.withOpacity(modelData.color, 0.08)

        RowLayout {
            id: matchContent

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 10
            spacing: 10

            Item {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 22
                Layout.preferredHeight: 20

                SymbolIcon {
                    objectName: "severitySymbol"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    name: matchRow.modelData.symbol
                    color: matchRow.modelData.color
                    size: 17
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 4

                Text {
                    Layout.fillWidth: true
                    text: qsTrId(matchRow.modelData.titleKey)
                    wrapMode: Text.Wrap
                    font: Theme.withWeight(Theme.subheadline, Font.DemiBold)
                    color: Theme.primary
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTrId(matchRow.modelData.detailKey)
                    wrapMode: Text.Wrap
                    font: Theme.caption
                    color: Theme.secondary
                }
                Text {
                    objectName: "evidenceLine"
                    Layout.fillWidth: true
                    text: matchRow.modelData.evidenceText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.withWeight(Theme.caption2, Font.Medium)
                    color: Theme.secondary
                }
            }
        }
    }

    CardShadow {
        x: 0
        y: 4
        width: parent.width
        height: parent.height
        cornerRadius: 16
        shadowRadius: 8
        shadowOpacity: 0.08
    }
    Rectangle {
        objectName: "cardBackground"
        anchors.fill: parent
        radius: 16
        color: Theme.withOpacity(Theme.systemBackground, controller.backgroundOpacity)
    }
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: "transparent"
        border.width: 1
        border.color: Theme.withOpacity(Theme.separator, 0.25)
    }

    ColumnLayout {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            SymbolIcon {
                objectName: "evidenceSymbol"
                name: "checklist.checked"
                color: controller.statusColor
                size: 20
            }
            Text {
                Layout.fillWidth: true
                text: qsTrId("verdict_evidence")
                wrapMode: Text.Wrap
                font: Theme.headline
                color: Theme.primary
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 10

            MetricRow {
                objectName: "statusRow"
                Layout.fillWidth: true
                label: qsTrId("verdict_status")
                value: qsTrId(controller.statusKey)
                valueColor: controller.statusColor
            }
            MetricRow {
                objectName: "confidenceRow"
                Layout.fillWidth: true
                label: qsTrId("verdict_confidence")
                value: qsTrId(controller.confidenceKey)
                valueColor: controller.confidenceColor
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                Layout.fillWidth: true
                text: qsTrId("verdict_sources")
                wrapMode: Text.Wrap
                font: Theme.withWeight(Theme.subheadline, Font.DemiBold)
                color: Theme.primary
            }
            Row {
                objectName: "sourceChips"
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: controller.sources

                    EvidenceChip {
                        required property var modelData

                        objectName: "sourceChip_" + modelData.source
                        text: qsTrId(modelData.nameKey)
                        color: Theme.blue
                    }
                }
            }
        }

        Divider {
            objectName: "findingsDivider"
            visible: controller.hasFindings
        }
        ColumnLayout {
            objectName: "findingGroups"
            visible: controller.hasFindings
            Layout.fillWidth: true
            spacing: 12

            Repeater {
                model: controller.findingGroups

                FindingGroup {}
            }
        }

        Divider {}

        ColumnLayout {
            objectName: "avoidanceSection"
            Layout.fillWidth: true
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                SymbolIcon {
                    objectName: "avoidanceSymbol"
                    name: "person.crop.circle.badge.exclamationmark"
                    color: controller.avoidanceColor
                    size: 17
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTrId("avoidance_matches_title")
                    wrapMode: Text.Wrap
                    font: Theme.withWeight(Theme.subheadline, Font.DemiBold)
                    color: Theme.primary
                }
            }
            Repeater {
                model: controller.avoidanceRows

                AvoidanceMatchRow {}
            }
            EvidenceEmptyRow {
                objectName: "noAvoidanceMatches"
                visible: controller.avoidanceRows.length === 0
                Layout.fillWidth: true
                icon: "checkmark.circle.fill"
                title: qsTrId("avoidance_no_matches")
                color: Theme.green
            }
        }
    }
}
