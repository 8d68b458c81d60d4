import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.Platform

// What a tapped word means: the word beside the symbol of what it is (a leaf for a harmless word), and
// its explanation, both verbatim, with a close button at the trailing end of the bar.
Item {
    id: root

    /// The word, as on its chip.
    property string additive
    /// Its explanation.
    property string explanation
    /// The symbol of what the word is, and its colour.
    property string symbol: "leaf.fill"
    property color symbolColor: Theme.green

    /// The close button was tapped.
    signal closeRequested

    objectName: "explanationView"

    Item {
        id: bar

        anchors.left: parent.left
        anchors.right: parent.right
        height: 52

        AbstractButton {
            objectName: "explanationCloseButton"
            anchors.right: parent.right
            anchors.rightMargin: Theme.padding
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            Accessible.name: qsTrId("close")
            onClicked: root.closeRequested()

            contentItem: Item {
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "xmark.circle.fill"
                    size: 24
                    color: Theme.gray
                }
            }
        }
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Theme.padding
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AsNeeded
        }

        ColumnLayout {
            id: column

            x: Theme.padding
            y: Theme.padding
            width: parent.width - 2 * Theme.padding
            spacing: 24

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing

                SymbolIcon {
                    objectName: "explanationSymbol"
                    Layout.alignment: Qt.AlignVCenter
                    name: root.symbol
                    size: 28
                    color: root.symbolColor
                }
                Text {
                    objectName: "explanationWord"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: root.additive
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.withWeight(Theme.title, Font.Bold)
                    color: Theme.primary
                }
            }

            Text {
                objectName: "explanationText"
                Layout.fillWidth: true
                text: root.explanation
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.body
                color: Theme.primary
                // Six points between lines, on top of the font's own line height.
                lineHeightMode: Text.FixedHeight
                lineHeight: bodyMetrics.lineSpacing + 6
            }
        }
    }

    FontMetrics {
        id: bodyMetrics

        font: Theme.body
    }
}
