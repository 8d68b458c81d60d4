import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product

// The product's picture in the detail header: fitted into 150 by 150, corners rounded; the "no picture"
// image, drawn the same way, while it loads and when it cannot be had, with a spinner while it loads.
// When the picture arrives it springs in over the stand-in.
Item {
    id: root

    /// The picture's address; an empty address shows the "no picture" image.
    property url source
    /// The lookup client that fetches pictures (through the application's one network manager).
    property OpenFoodFactsClient lookupClient
    /// Where the download stands (RemotePicture.Null, Loading, Ready or Error).
    readonly property int status: picture.status

    implicitWidth: picture.status === RemotePicture.Ready ? picture.implicitWidth : standIn.implicitWidth
    implicitHeight: picture.status === RemotePicture.Ready ? picture.implicitHeight : standIn.implicitHeight

    Behavior on implicitWidth {
        SpringMotion {
            response: 0.5
            dampingFraction: 0.6
        }
    }
    Behavior on implicitHeight {
        SpringMotion {
            response: 0.5
            dampingFraction: 0.6
        }
    }

    RemotePicture {
        id: standIn

        objectName: "pictureStandIn"
        anchors.fill: parent
        placeholder: Qt.resolvedUrl("images/no-image.svg")
        cornerRadius: 20
        opacity: 1 - picture.opacity
        visible: opacity > 0
    }

    RemotePicture {
        id: picture

        objectName: "remotePicture"
        anchors.fill: parent
        source: root.source
        lookupClient: root.lookupClient
        cornerRadius: 20
        opacity: picture.status === RemotePicture.Ready ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            SpringMotion {
                response: 0.5
                dampingFraction: 0.6
            }
        }
    }

    BusyIndicator {
        objectName: "pictureSpinner"
        anchors.centerIn: parent
        running: picture.status === RemotePicture.Loading
        visible: running
    }
}
