import QtQuick
import QtQuick.Layouts
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product

// The nutrition card of the detail screen (its list mode): four nutrient tiles, the supply-chain card
// when the product says where it is made or sold, and the badge summary. Without a product it shows
// nothing and takes no room.
Item {
    id: root

    objectName: "nutrimentsView"

    /// The product shown; null shows nothing.
    property Product product
    /// The shared view model (the theme).
    property ProductViewModel productViewModel

    readonly property alias controller: controller

    visible: controller.showsCard
    implicitWidth: column.implicitWidth + 40
    implicitHeight: controller.showsCard ? column.implicitHeight + 20 + 2 * Theme.padding : 0

    NutrimentsController {
        id: controller

        product: root.product
        productViewModel: root.productViewModel
        rowWidth: tileRow.width
    }

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 20 + Theme.padding
        spacing: 20

        NutrientRowView {
            id: tileRow

            objectName: "nutrientRow"
            Layout.fillWidth: true
            controller: controller
        }

        SupplyChainView {
            objectName: "supplyChainView"
            visible: controller.showsSupplyChain
            Layout.fillWidth: true
            productViewModel: root.productViewModel
            manufacturingPlaces: root.product ? root.product.manufacturing_places : ""
            purchasePlaces: root.product ? root.product.purchase_places : ""
            stores: root.product ? root.product.stores : ""
        }

        PosNegNutrimentsView {
            objectName: "posNegNutrimentsView"
            Layout.fillWidth: true
            productViewModel: root.productViewModel
            positiveNutriments: controller.positiveNutriments
            negativeNutriments: controller.negativeNutriments
            valuesStated: controller.valuesStated
            product: root.product
        }
    }
}
