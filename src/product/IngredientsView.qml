pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product

// The ingredient block of the detail screen: the ingredient text as running text with every flagged
// ingredient on its colour, then the flagged ingredients alone as chips in wrapping rows. The chip area
// is as tall as its rows, so the next section always starts below the last chip.
ColumnLayout {
    id: root

    objectName: "ingredientsView"

    /// The product's ingredient text (the screen builds the block only for a non-empty one).
    property string ingredients
    /// The shared view model (the theme's text colour).
    property ProductViewModel productViewModel

    readonly property alias controller: controller

    spacing: 10

    IngredientsController {
        id: controller

        ingredients: root.ingredients
        productViewModel: root.productViewModel
        availableWidth: chipArea.width
    }

    Text {
        Layout.bottomMargin: 2
        text: qsTrId("ingredients")
        font: Theme.withWeight(Theme.caption, Font.Bold)
        // Not the platform's gray, which vanishes on the coloured themes.
        color: root.productViewModel ? root.productViewModel.secondaryTextColor : Theme.gray
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: runningText.implicitHeight + 2 * Theme.padding
        radius: 10
        color: Theme.withOpacity(Theme.gray, 0.2)

        // The one rich text of the screens: the engine's markup, whose pieces from the data are escaped.
        Text {
            id: runningText

            objectName: "runningText"
            anchors.fill: parent
            anchors.margins: Theme.padding
            text: controller.runningText
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            font: Theme.body
            color: controller.textColor
        }
    }

    Text {
        objectName: "flaggedHeading"
        visible: controller.hasFlaggedIngredients
        Layout.topMargin: Theme.spacing
        Layout.bottomMargin: 2
        text: qsTrId("bio-ingredients")
        font: Theme.withWeight(Theme.caption, Font.Bold)
        // Not the platform's gray, which vanishes on the coloured themes.
        color: root.productViewModel ? root.productViewModel.secondaryTextColor : Theme.gray
    }

    Item {
        id: chipArea

        objectName: "chipArea"
        visible: controller.hasFlaggedIngredients
        Layout.fillWidth: true
        implicitHeight: chipColumn.implicitHeight

        Column {
            id: chipColumn

            width: parent.width
            spacing: 10

            Repeater {
                model: controller.chipRows

                Row {
                    id: chipRow

                    required property var modelData
                    required property int index

                    objectName: "chipRow_" + index
                    // The computed rows begin with an empty one; it takes no room.
                    visible: modelData.length > 0
                    spacing: 10

                    Repeater {
                        model: chipRow.modelData

                        IngredientView {
                            required property var modelData

                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            text: modelData.text
                            backgroundColor: modelData.color
                            maximumWidth: chipArea.width
                            textColor: controller.textColor
                        }
                    }
                }
            }
        }
    }
}
