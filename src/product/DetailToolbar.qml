import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Platform
import Ostrel.Product

// The trailing items of the detail screen's navigation bar: shopping-list bookmark, report flag and
// share button, in a row 16 apart.
Row {
    id: root

    /// The screen's controller: saved state and the bookmark's action.
    property ProductDetailController controller
    /// Colour of the bookmark (when not saved) and of the share symbol.
    property color textColor: Theme.black

    signal reportRequested
    signal shareRequested

    spacing: 16

    AbstractButton {
        objectName: "bookmarkButton"
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        Accessible.name: root.controller ? qsTrId(root.controller.bookmarkActionKey) : ""
        onClicked: if (root.controller)
            root.controller.toggleSaved()

        contentItem: Item {
            SymbolIcon {
                anchors.centerIn: parent
                width: 20
                height: 22
                name: root.controller ? root.controller.bookmarkSymbol : "bookmark"
                color: root.controller && root.controller.isSaved ? root.controller.savedBookmarkColor : root.textColor
                // The change of tint is animated rather than jumping.
                Behavior on color {
                    ColorAnimation {
                        duration: 250
                    }
                }
            }
        }
    }

    AbstractButton {
        objectName: "reportButton"
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        Accessible.name: qsTrId("report_product")
        onClicked: root.reportRequested()

        contentItem: Item {
            SymbolIcon {
                anchors.centerIn: parent
                size: 20
                name: "flag.fill"
                color: root.controller ? root.controller.reportFlagColor : Theme.red
            }
        }
    }

    AbstractButton {
        objectName: "shareButton"
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        Accessible.name: qsTrId("share_product")
        onClicked: root.shareRequested()

        contentItem: Item {
            SymbolIcon {
                anchors.centerIn: parent
                size: 25
                name: "square.and.arrow.up"
                color: root.textColor
            }
        }
    }
}
