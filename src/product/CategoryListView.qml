pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product

// The product's categories under a small caption, as coloured chips wrapped into rows. Without a
// category that holds more than blanks it draws nothing and takes no height.
Item {
    id: root

    objectName: "categoryListView"

    /// The categories: the product's categories text split at every comma, pieces unchanged.
    property alias categories: controller.categories
    /// The shared view model (theme); the application's by default.
    property ProductViewModel productViewModel: Services.productViewModel

    readonly property alias controller: controller

    visible: controller.hasChips
    // Never shorter than the chips drawn, so they cannot run into the next section.
    implicitHeight: controller.hasChips ? Math.max(controller.reservedHeight, content.height) : 0

    CategoryListController {
        id: controller

        productViewModel: root.productViewModel
        availableWidth: root.width
    }

    Column {
        id: content

        width: root.width
        spacing: 10

        Text {
            objectName: "categoriesCaption"
            bottomPadding: 2
            text: qsTrId("categories")
            font.pixelSize: Theme.caption.pixelSize
            font.weight: Font.Bold
            color: Theme.gray
        }

        Repeater {
            objectName: "categoryRows"
            model: controller.rows

            RowLayout {
                id: chipRow

                required property var modelData
                required property int index

                objectName: "categoryRow_" + index
                // A row can be wider than the list (a chip wider than the list, or a row that took one
                // chip too many from its neighbour): its chips then share the list's width and wrap their
                // text, rather than running off the screen.
                width: Math.min(implicitWidth, content.width)
                spacing: 10

                Repeater {
                    model: chipRow.modelData

                    CategoryView {
                        required property var modelData
                        required property int index

                        objectName: "categoryChip_" + chipRow.index + "_" + index
                        Layout.alignment: Qt.AlignVCenter
                        Layout.fillWidth: true
                        Layout.preferredWidth: implicitWidth
                        Layout.maximumWidth: implicitWidth
                        category: modelData.text
                        fill: modelData.color
                    }
                }
            }
        }
    }
}
