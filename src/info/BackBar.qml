import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Platform

// The bar over a page pushed on the compare tab's stack: a back chevron while the page is above another one.
Item {
    id: root

    /// The page the bar belongs to; the chevron pops it off its stack.
    property Item page
    /// Colour of the chevron.
    property color color: Theme.black

    implicitHeight: 44

    AbstractButton {
        objectName: "backButton"
        visible: root.page !== null && root.page.StackView.view !== null && root.page.StackView.index > 0
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44
        Accessible.name: qsTrId("back")
        onClicked: root.page.StackView.view.pop()
        contentItem: SymbolIcon {
            name: "chevron.left"
            color: root.color
            size: 22
        }
    }
}
