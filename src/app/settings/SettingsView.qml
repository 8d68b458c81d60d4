pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.App
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product

// The settings tab: one scrolling form in five sections (the application's facts, the background theme, the
// avoidance profile, the allergen choice, feedback), in the platform's own colours whatever the theme. Every
// step lives in SettingsController.
Item {
    id: root

    objectName: "settingsView"

    /// The shared view model; the application's by default.
    property ProductViewModel productViewModel: AppServices.productViewModel
    /// The settings store; the application's by default.
    property SettingsStore settings: AppServices.settings
    /// What opens the mail links; the application's by default.
    property UrlOpener urlOpener: AppServices.urlOpener
    /// The configured support address and about texts.
    property string supportEmail: AppServices.supportEmail
    property string developerName: AppServices.developerName
    property string iconCreditSite: AppServices.iconCreditSite
    /// Space kept free under the content (the host's tab bar), in points.
    property real bottomMargin: 0

    readonly property alias controller: controller

    SettingsController {
        id: controller

        productViewModel: root.productViewModel
        settings: root.settings
        urlOpener: root.urlOpener
        supportEmail: root.supportEmail
        developerName: root.developerName
        iconCreditSite: root.iconCreditSite
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.systemGroupedBackground
    }

    Flickable {
        id: scroll

        objectName: "settingsScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: form.implicitHeight + 2 * Theme.padding + root.bottomMargin
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        Column {
            id: form

            // On a wide window the rows stay readable, centred.
            width: Math.min(scroll.width - 2 * Theme.padding, Theme.readingWidth)
            x: Math.round((scroll.width - width) / 2)
            y: Theme.padding
            spacing: 0

            Text {
                objectName: "settingsTitle"
                width: parent.width
                leftPadding: 4
                bottomPadding: 4
                text: qsTrId("settings")
                font.pixelSize: Theme.largeTitle.pixelSize
                font.weight: Font.Bold
                color: Theme.primary
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
            }

            SettingsSection {
                objectName: "sectionApplication"
                width: parent.width
                header: qsTrId("application")

                SettingsRow {
                    objectName: "aboutProduct"
                    first: true
                    separatorInset: Theme.padding + 30 + Theme.spacing
                    contentItem: InfoRow {
                        icon: "app"
                        label: qsTrId("product")
                        value: controller.productName
                    }
                }
                SettingsRow {
                    objectName: "aboutCompatibility"
                    separatorInset: Theme.padding + 30 + Theme.spacing
                    contentItem: InfoRow {
                        icon: "desktopcomputer"
                        label: qsTrId("compatibility")
                        value: controller.compatibility
                    }
                }
                SettingsRow {
                    objectName: "aboutDeveloper"
                    separatorInset: Theme.padding + 30 + Theme.spacing
                    contentItem: InfoRow {
                        icon: "person"
                        label: qsTrId("developer")
                        value: controller.developerName
                    }
                }
                SettingsRow {
                    id: iconsRow

                    objectName: "aboutIcons"
                    tappable: true
                    separatorInset: Theme.padding + 30 + Theme.spacing
                    Accessible.name: qsTrId("icons")
                    onClicked: controller.showIconCredits()
                    contentItem: InfoRow {
                        icon: "photo"
                        label: qsTrId("icons")
                        value: controller.iconCreditSite
                    }

                    Popup {
                        id: iconsPopover

                        objectName: "iconsPopover"
                        visible: controller.showingPopover
                        onAboutToHide: controller.showingPopover = false
                        x: Math.round((iconsRow.width - width) / 2)
                        y: iconsRow.height + 6
                        width: Math.min(340, root.width - 2 * Theme.padding)
                        padding: Theme.spacing
                        margins: Theme.padding
                        modal: false
                        focus: true
                        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

                        enter: Transition {
                            EaseMotion {
                                property: "opacity"
                                from: 0
                                to: 1
                                seconds: 0.2
                            }
                        }
                        exit: Transition {
                            EaseMotion {
                                property: "opacity"
                                to: 0
                                seconds: 0.15
                            }
                        }

                        background: Item {
                            CardShadow {
                                anchors.fill: parent
                                cornerRadius: 13
                                shadowRadius: 10
                                shadowOpacity: 0.25
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: 13
                                color: Theme.systemBackground
                            }
                        }
                        contentItem: IconsPopoverView {}
                    }
                }
                SettingsRow {
                    objectName: "aboutVersion"
                    last: true
                    contentItem: InfoRow {
                        icon: "tag"
                        label: qsTrId("version")
                        value: controller.version
                    }
                }
            }

            SettingsSection {
                objectName: "sectionBackground"
                width: parent.width
                header: qsTrId("background")

                SettingsRow {
                    objectName: "swatchRow"
                    first: true
                    last: true
                    leftPadding: 0
                    rightPadding: 0
                    topPadding: 5
                    bottomPadding: 5
                    contentItem: SettingsSwatchStrip {
                        controller: root.controller
                    }
                }
            }

            SettingsSection {
                objectName: "sectionAvoidance"
                width: parent.width
                header: qsTrId("avoidance_profile")
                footer: qsTrId("avoidance_profile_subtitle")

                Repeater {
                    id: avoidanceRepeater

                    model: controller.avoidances

                    SettingsRow {
                        id: avoidanceRow

                        required property int index
                        required property string key
                        required property string symbol
                        required property color symbolColor
                        required property string titleKey
                        required property string subtitleKey
                        required property bool on

                        objectName: "avoidanceRow_" + key
                        first: index === 0
                        last: index === avoidanceRepeater.count - 1
                        separatorInset: Theme.padding + 24 + 12
                        contentItem: RowLayout {
                            spacing: 12

                            PreferenceToggleLabel {
                                Layout.fillWidth: true
                                icon: avoidanceRow.symbol
                                color: avoidanceRow.symbolColor
                                titleKey: avoidanceRow.titleKey
                                subtitleKey: avoidanceRow.subtitleKey
                            }
                            SettingsSwitch {
                                objectName: "avoidanceSwitch_" + avoidanceRow.key
                                Layout.alignment: Qt.AlignVCenter
                                checked: avoidanceRow.on
                                Accessible.name: qsTrId(avoidanceRow.titleKey)
                                // The store answers with the row's new value, which the binding shows.
                                onToggled: controller.setAvoiding(avoidanceRow.key, checked)
                            }
                        }
                    }
                }
            }

            SettingsSection {
                objectName: "sectionPreferences"
                width: parent.width
                header: qsTrId("preferences")

                SettingsRow {
                    objectName: "setupAllergensRow"
                    first: true
                    last: true
                    tappable: true
                    Accessible.name: qsTrId("setup_allergens")
                    onClicked: controller.openAllergies()
                    contentItem: RowLayout {
                        spacing: 12

                        SymbolIcon {
                            Layout.alignment: Qt.AlignVCenter
                            name: "allergens"
                            color: Theme.red
                            size: 20
                        }
                        Text {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignVCenter
                            text: qsTrId("setup_allergens")
                            font: Theme.body
                            color: Theme.primary
                            elide: Text.ElideRight
                        }
                        SymbolIcon {
                            Layout.alignment: Qt.AlignVCenter
                            name: "chevron.right"
                            color: Theme.gray
                            size: 16
                        }
                    }
                }
            }

            SettingsSection {
                objectName: "sectionFeedback"
                width: parent.width
                header: qsTrId("feedback")

                SettingsRow {
                    objectName: "reportBugRow"
                    first: true
                    tappable: true
                    separatorInset: Theme.padding + 20 + 12
                    Accessible.name: qsTrId("report_bug")
                    onClicked: controller.sendBugReport()
                    contentItem: RowLayout {
                        spacing: 12

                        SymbolIcon {
                            Layout.alignment: Qt.AlignVCenter
                            name: "ant.circle"
                            color: Theme.red
                            size: 20
                        }
                        Text {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignVCenter
                            text: qsTrId("report_bug")
                            font: Theme.body
                            color: Theme.primary
                            elide: Text.ElideRight
                        }
                    }
                }
                SettingsRow {
                    objectName: "giveFeedbackRow"
                    last: true
                    tappable: true
                    Accessible.name: qsTrId("give_feedback")
                    onClicked: controller.sendFeedback()
                    contentItem: RowLayout {
                        spacing: 12

                        SymbolIcon {
                            Layout.alignment: Qt.AlignVCenter
                            name: "star.bubble"
                            color: Theme.yellow
                            size: 20
                        }
                        Text {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignVCenter
                            text: qsTrId("give_feedback")
                            font: Theme.body
                            color: Theme.primary
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }

    SettingsAllergySheet {
        objectName: "allergySheet"
        visible: controller.showingAllergyView
        productViewModel: root.productViewModel
        settings: root.settings
        product: controller.allergyProduct
        // A swipe or Escape closes it as the buttons do.
        onAboutToHide: controller.closeAllergies()
        onCloseRequested: controller.closeAllergies()
    }
}
