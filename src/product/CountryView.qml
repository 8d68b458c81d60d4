pragma ComponentBehavior: Bound

import QtQuick
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product

// Where the product's barcode was registered: a caption, one line per country of the region and a row
// of their flags. A code that falls in no range shows nothing and takes no space.
Item {
    id: root

    objectName: "countryView"

    /// The product whose code is looked up.
    property Product product
    /// The shared view model (theme), handed by the page.
    property ProductViewModel productViewModel
    /// The caption, without its colon; the localised "countryandorigin" by default.
    property string txtCountryAndOrigin: qsTrId("countryandorigin")

    readonly property alias controller: controller

    visible: controller.showsRegion
    implicitWidth: controller.showsRegion ? content.width : 0
    implicitHeight: controller.showsRegion ? content.height : 0

    CountryController {
        id: controller

        product: root.product
        productViewModel: root.productViewModel
    }

    Column {
        id: content

        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.spacing

        Text {
            objectName: "countryCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            bottomPadding: 5
            text: root.txtCountryAndOrigin + ":"
            textFormat: Text.PlainText
            font.pixelSize: Theme.caption.pixelSize
            color: controller.textColor
        }

        Repeater {
            model: controller.countryNames

            Text {
                required property string modelData
                required property int index

                objectName: "countryName_" + index
                anchors.horizontalCenter: parent.horizontalCenter
                text: modelData
                textFormat: Text.PlainText
                font.pixelSize: Theme.caption.pixelSize
                color: controller.textColor
            }
        }

        Row {
            objectName: "countryFlags"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10

            // Flags that come and go with the product spring into view and into their places.
            add: Transition {
                SpringMotion {
                    property: "opacity"
                    from: 0
                    to: 1
                    response: 0.5
                    dampingFraction: 0.5
                }
            }
            move: Transition {
                SpringMotion {
                    properties: "x,y"
                    response: 0.5
                    dampingFraction: 0.5
                }
            }

            Repeater {
                model: controller.flags

                FlagLabel {
                    required property var modelData
                    required property int index

                    objectName: "countryFlag_" + index
                    countryName: modelData.name
                    flag: modelData.flag
                    onTapped: controller.tapFlag(countryName)
                }
            }
        }
    }
}
