pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product

// Up to three products from the user's own history that make better choices than this one, best first; a
// tap opens the detail screen of an alternative on the same stack, so a user can walk from one to the next.
Item {
    id: root

    objectName: "betterAlternativesView"

    /// The product the alternatives replace.
    property Product product
    /// The shared view model: the history the alternatives come from, and the theme, handed by the page.
    /// An opened alternative gets the same one.
    property ProductViewModel productViewModel
    /// The settings store holding the avoidance flags, handed by the page.
    property SettingsStore settings
    /// Fetches the pictures of alternatives that have no stored one, handed by the page.
    property OpenFoodFactsClient lookupClient

    /// The report flow an opened alternative's detail screen carries, as this card's screen does; null: none.
    property Component reportFlow

    /// A row was tapped where no stack view holds this card (with one, the alternative is pushed on it).
    signal alternativeOpened(Product product)

    readonly property alias controller: controller

    /// Opens the detail screen of an alternative on the enclosing stack view.
    function openAlternative(alternative: Product) {
        let stack = null;
        for (let item = root.parent; item && !stack; item = item.parent) {
            if (item instanceof StackView)
                stack = item;
        }
        if (!stack) {
            root.alternativeOpened(alternative);
            return;
        }
        // By address: the detail screen holds this card, so naming its type here would make the two
        // documents depend on each other.
        stack.push(Qt.resolvedUrl("ProductDetailView.qml"), {
            product: alternative,
            productViewModel: root.productViewModel,
            reportFlow: root.reportFlow
        });
    }

    implicitWidth: 358
    implicitHeight: content.implicitHeight + 32

    BetterAlternativesController {
        id: controller

        product: root.product
        productViewModel: root.productViewModel
        settings: root.settings
        lookupClient: root.lookupClient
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
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            SymbolIcon {
                name: "sparkles"
                color: Theme.green
                size: 20
            }
            Text {
                Layout.fillWidth: true
                text: qsTrId("better_alternatives")
                wrapMode: Text.Wrap
                font: Theme.headline
                color: Theme.primary
            }
        }
        Text {
            Layout.fillWidth: true
            text: qsTrId("better_alternatives_subtitle")
            wrapMode: Text.Wrap
            font: Theme.caption
            color: Theme.secondary
        }

        ColumnLayout {
            objectName: "alternativeRows"
            visible: controller.hasAlternatives
            Layout.fillWidth: true
            spacing: 10

            Repeater {
                model: controller.rows

                BetterAlternativeRow {
                    required property var modelData
                    required property int index

                    objectName: "alternativeRow_" + index
                    Layout.fillWidth: true
                    row: modelData
                    onClicked: root.openAlternative(modelData.product)
                    onPictureFailed: controller.pictureFailed(modelData.id)
                }
            }
        }
        Rectangle {
            objectName: "noAlternatives"
            visible: !controller.hasAlternatives
            Layout.fillWidth: true
            implicitHeight: emptyContent.implicitHeight + 24
            radius: 10
            color: Theme.secondarySystemBackground

            RowLayout {
                id: emptyContent

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 12
                spacing: 10

                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    name: "tray"
                    color: Theme.secondary
                    size: 17
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTrId("better_alternatives_empty")
                    wrapMode: Text.Wrap
                    font: Theme.caption
                    color: Theme.secondary
                }
            }
        }
    }
}
