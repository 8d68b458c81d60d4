pragma ComponentBehavior: Bound

import QtQuick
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
    /// The shared view model (theme), handed by the page.
    property ProductViewModel productViewModel

    readonly property alias controller: controller

    visible: controller.hasChips
    // Never shorter than the chips drawn, so they cannot run into the next section.
    implicitHeight: controller.hasChips ? Math.max(controller.reservedHeight, content.height) : 0

    CategoryListController {
        id: controller

        productViewModel: root.productViewModel
        availableWidth: root.width
    }

    // Hidden with the chips on its own: the page that holds the list decides the list's visibility (it keeps
    // the list, and its margin, for an empty categories text), so the caption must not rely on the list's.
    Column {
        id: content

        width: root.width
        visible: controller.hasChips
        spacing: 10

        Text {
            objectName: "categoriesCaption"
            bottomPadding: 2
            text: qsTrId("categories")
            font.pixelSize: Theme.caption.pixelSize
            font.weight: Font.Bold
            // Not the platform's gray, which vanishes on the coloured themes.
            color: root.productViewModel ? root.productViewModel.secondaryTextColor : Theme.gray
        }

        Repeater {
            objectName: "categoryRows"
            model: controller.rows

            // A row can be wider than the list (a chip wider than the list, or a row that took one chip too
            // many from its neighbour): its chips then flow onto a further line, each whole on one line.
            Flow {
                id: chipRow

                required property var modelData
                required property int index

                objectName: "categoryRow_" + index
                width: content.width
                spacing: 10

                Repeater {
                    model: chipRow.modelData

                    CategoryView {
                        required property var modelData
                        required property int index

                        objectName: "categoryChip_" + chipRow.index + "_" + index
                        // A chip wider than the list is cut at its end with an ellipsis.
                        width: Math.min(implicitWidth, chipRow.width)
                        category: modelData.text
                        fill: modelData.color
                    }
                }
            }
        }
    }
}
