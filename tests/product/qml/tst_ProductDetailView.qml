import QtQuick
import QtTest
import Ostrel.Data
import Ostrel.Product

Item {
    id: host

    width: 390
    height: 844

    Component {
        id: detailComponent

        ProductDetailView {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "ProductDetailView"
        when: windowShown

        function productWithCode(code) {
            const entries = Services.productViewModel.scannedProducts;
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].products && entries[i].products.code === code)
                    return entries[i].products;
            }
            return null;
        }

        function test_nameShowsPlaceholderForUnnamedProduct() {
            const view = createTemporaryObject(detailComponent, host, { product: productWithCode("1405000000000") });
            verify(view);
            compare(findChild(view, "productName").text, "Unnamed product");
        }
    }
}
