import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product

// The picture of a shopping-list card, 54 by 54: the stored picture, else the one at the picture's address
// with a spinner while it loads, else the "photo" symbol.
Rectangle {
    id: root

    /// The stored picture's address (from the stored-picture image provider); empty when there is none that reads.
    property string imageSource
    /// The picture's web address; empty when there is none.
    property url imageUrl
    /// The client the picture at that address is loaded through; null loads none.
    property OpenFoodFactsClient lookupClient

    implicitWidth: 54
    implicitHeight: 54
    radius: 10
    color: Theme.systemGray5
    clip: true

    readonly property bool storedShown: root.imageSource.length > 0 && stored.status !== Image.Error
    readonly property int remoteStatus: remotePicture.status

    Image {
        id: stored

        objectName: "storedPicture"
        anchors.fill: parent
        visible: root.storedShown
        source: root.imageSource
        asynchronous: true
        sourceSize.width: 108
        sourceSize.height: 108
        fillMode: Image.PreserveAspectCrop
    }

    // Without an address it loads nothing (status Null).
    RemotePicture {
        id: remotePicture

        objectName: "remotePicture"
        anchors.fill: parent
        visible: status === RemotePicture.Ready
        source: root.storedShown ? "" : root.imageUrl
        lookupClient: root.lookupClient
        cornerRadius: 10
        maximumSize: Qt.size(54, 54)
    }

    BusyIndicator {
        anchors.centerIn: parent
        width: 24
        height: 24
        running: !root.storedShown && root.remoteStatus === RemotePicture.Loading
        visible: running
    }

    SymbolIcon {
        objectName: "picturePlaceholder"
        anchors.fill: parent
        anchors.margins: 12
        visible: !root.storedShown && (root.remoteStatus === RemotePicture.Error || root.remoteStatus === RemotePicture.Null)
        name: "photo"
        color: Theme.secondary
        size: 30
    }
}
