import QtQuick
import QtTest
import Ostrel.Data
import Ostrel.Product

Item {
    id: host

    width: 390
    height: 844

    Component {
        id: chartComponent

        Column {
            property alias product: chart.product
            property alias chart: chart

            width: 390

            NutrimentsGraph {
                id: chart

                width: parent.width
                productViewModel: ProductServices.productViewModel
            }
            Rectangle {
                objectName: "nextSection"
                width: parent.width
                height: 20
            }
        }
    }

    TestCase {
        name: "NutrimentsGraph"
        when: windowShown

        function productWithCode(code) {
            const entries = ProductServices.productViewModel.scannedProducts;
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].products && entries[i].products.code === code)
                    return entries[i].products;
            }
            return null;
        }

        function cleanup() {
            ProductServices.productViewModel.selectedColor = "Black";
        }

        function test_donutOfAStoredProduct() {
            const column = createTemporaryObject(chartComponent, host, { product: productWithCode("8001234567895") });
            const chart = column.chart;
            verify(findChild(chart, "donutChart").visible);
            verify(!findChild(chart, "emptyCircle").visible);
            // Sugars 31, fat 22.5, proteins 5.2: truncated shares of 58.7.
            const percents = ["52", "38", "8"];
            for (let i = 0; i < 3; ++i) {
                verify(findChild(chart, "donutSlice_" + i), i);
                compare(findChild(findChild(chart, "donutLabel_" + i), "percentText").text, percents[i]);
            }
            compare(findChild(chart, "centreText").text, "355.0 kcal");
            compare(findChild(findChild(chart, "legendItem_1"), "legendText").text, "Fat (22.5 g)");

            // The entrance settles with everything shown at full size.
            tryCompare(findChild(chart, "sectorChart"), "scale", 1, 3000);
            tryCompare(findChild(chart, "legend"), "opacity", 1, 3000);
            tryCompare(findChild(chart, "summary"), "opacity", 1, 3000);
            tryCompare(findChild(chart, "donutLabel_2"), "opacity", 1, 3000);
            tryCompare(findChild(chart, "centreText"), "opacity", 1, 3000);
            compare(findChild(column, "nextSection").y, chart.height);
        }

        function test_emptyCircleWithoutShares() {
            const column = createTemporaryObject(chartComponent, host, { product: productWithCode("1405000000000") });
            const chart = column.chart;
            verify(findChild(chart, "emptyCircle").visible);
            verify(!findChild(chart, "donutChart").visible);
            // The centre text shows at once, without fading.
            compare(findChild(chart, "centreText").opacity, 1);
            compare(findChild(chart, "centreText").text, "N/A");
            compare(findChild(findChild(chart, "legendItem_0"), "legendText").text, "Sugar (N/A)");
            // Nothing given, nothing claimed.
            verify(!findChild(chart, "positiveBadge_sugar"));
        }

        function test_legendMovesBelowWhenNarrow() {
            const column = createTemporaryObject(chartComponent, host, { product: productWithCode("4006040008703") });
            const chart = column.chart;
            const donut = findChild(chart, "sectorChart");
            const legend = findChild(chart, "legend");
            column.width = 600;
            verify(chart.controller.sideBySide);
            tryVerify(() => legend.mapToItem(chart, 0, 0).x >= donut.mapToItem(chart, 0, 0).x + donut.width + 20);
            column.width = 300;
            verify(!chart.controller.sideBySide);
            tryVerify(() => legend.mapToItem(chart, 0, 0).y >= donut.mapToItem(chart, 0, 0).y + donut.height + 16);
        }

        function test_noProductTakesNoRoom() {
            const column = createTemporaryObject(chartComponent, host, { product: null });
            verify(!column.chart.visible);
            compare(column.chart.height, 0);
        }
    }
}
