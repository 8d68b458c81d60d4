import QtQuick
import Ostrel.Platform

// The product's picture in the detail header, at most 150 by 150 with rounded corners; the "no
// picture" image while it loads or when it cannot be had.
Item {
    id: root

    /// The picture's address; an empty address shows the "no picture" image.
    property url source
    /// The lookup client that fetches pictures (through the application's one network manager).
    property QtObject lookupClient

    implicitWidth: 150
    implicitHeight: 150

    Image {
        anchors.fill: parent
        source: "images/no-image.svg"
        sourceSize.width: 300
        sourceSize.height: 300
        fillMode: Image.PreserveAspectFit
    }
}
