import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.Data
import Ostrel.Info
import Ostrel.Platform

// What the settings tab's allergen sheet shows: a bar with "cancel" and "done" over the allergen screen. The
// screen stores every choice as it is made, so both buttons only ask for the sheet to close.
ColumnLayout {
    id: root

    /// The shared view model, handed to the allergen screen.
    property ProductViewModel productViewModel
    /// The settings store that keeps the choice.
    property SettingsStore settings
    /// The product the allergen screen searches: the settings tab's empty one.
    property Product product

    /// A tap on either button.
    signal closeRequested

    component BarButton: AbstractButton {
        id: barButton

        property bool emphasised: false

        padding: 8
        focusPolicy: Qt.StrongFocus
        Accessible.name: barButton.text
        contentItem: Text {
            text: barButton.text
            font.pixelSize: Theme.body.pixelSize
            font.weight: barButton.emphasised ? Font.DemiBold : Font.Normal
            color: Theme.blue
            opacity: barButton.down ? 0.4 : barButton.hovered ? 0.75 : 1
        }
        background: Rectangle {
            color: "transparent"
            radius: 6
            border.width: barButton.visualFocus ? 2 : 0
            border.color: Theme.blue
        }
    }

    spacing: 0

    Item {
        objectName: "allergySheetBar"
        Layout.fillWidth: true
        // Room for the sheet's grab handle above the buttons.
        Layout.preferredHeight: 58

        BarButton {
            objectName: "allergySheetCancel"
            anchors.left: parent.left
            anchors.leftMargin: Theme.padding - 8
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 4
            text: qsTrId("cancel")
            onClicked: root.closeRequested()
        }
        BarButton {
            objectName: "allergySheetDone"
            anchors.right: parent.right
            anchors.rightMargin: Theme.padding - 8
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 4
            emphasised: true
            text: qsTrId("done")
            onClicked: root.closeRequested()
        }
    }
    AllergyView {
        Layout.fillWidth: true
        Layout.fillHeight: true
        productViewModel: root.productViewModel
        settings: root.settings
        product: root.product
    }
}
