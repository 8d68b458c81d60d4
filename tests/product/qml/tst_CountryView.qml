import QtQuick
import QtTest
import Ostrel.Data
import Ostrel.Product

Item {
    id: host

    width: 390
    height: 844

    Component {
        id: regionComponent

        Column {
            property alias product: region.product
            property alias region: region

            width: 390

            CountryView {
                id: region

                anchors.horizontalCenter: parent.horizontalCenter
                productViewModel: ScreenServices.productViewModel
            }
            Rectangle {
                objectName: "nextSection"
                width: parent.width
                height: 20
            }
        }
    }

    SignalSpy {
        id: tapSpy

        signalName: "tapped"
    }

    TestCase {
        name: "CountryView"
        when: windowShown

        function productWithCode(code) {
            const entries = ScreenServices.productViewModel.scannedProducts;
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].products && entries[i].products.code === code)
                    return entries[i].products;
            }
            return null;
        }

        function cleanup() {
            ScreenServices.productViewModel.selectedColor = "Black";
        }

        function test_germanCodeShowsCaptionNameAndFlag() {
            const column = createTemporaryObject(regionComponent, host, { product: productWithCode("4006040008703") });
            const region = column.region;
            verify(region.visible);
            compare(findChild(region, "countryCaption").text, "Barcode registered in:");
            compare(findChild(region, "countryName_0").text, "Germany");
            verify(!findChild(region, "countryName_1"));
            const flag = findChild(region, "countryFlag_0");
            verify(flag);
            compare(findChild(flag, "flagText").text, "\u{1F1E9}\u{1F1EA}");
            // Enlarged and turned clockwise about its centre, once it has sprung into view.
            tryCompare(flag, "opacity", 1);
            compare(flag.scale, 1.2);
            compare(flag.rotation, 5);
            compare(flag.transformOrigin, Item.Center);
            waitForItemPolished(column);
            verify(region.height > 0);
            compare(findChild(column, "nextSection").y, region.height);
        }

        function test_regionOfSeveralCountriesShowsEachWithItsFlag() {
            // 800: Italy, San Marino and Vatican City.
            const column = createTemporaryObject(regionComponent, host, { product: productWithCode("8001234567895") });
            const region = column.region;
            const names = ["Italy", "San Marino", "Vatican City"];
            for (let i = 0; i < names.length; ++i) {
                compare(findChild(region, "countryName_" + i).text, names[i]);
                verify(findChild(region, "countryFlag_" + i), "flag of " + names[i]);
            }
        }

        function test_codeInAGapShowsNothing() {
            // 140 lies between the ranges.
            const column = createTemporaryObject(regionComponent, host, { product: productWithCode("1405000000000") });
            waitForItemPolished(column);
            verify(!column.region.visible);
            compare(column.region.height, 0);
            compare(findChild(column, "nextSection").y, 0);
        }

        function test_textContrastsWithTheTheme_data() {
            return [
                { tag: "Black", text: "#ffffff" },
                { tag: "Blue", text: "#000000" },
                { tag: "White", text: "#000000" },
                { tag: "Purple", text: "#000000" },
                { tag: "Yellow", text: "#000000" },
            ];
        }

        function test_textContrastsWithTheTheme(data) {
            const column = createTemporaryObject(regionComponent, host, { product: productWithCode("4006040008703") });
            ScreenServices.productViewModel.selectedColor = data.tag;
            compare(String(findChild(column.region, "countryCaption").color), data.text);
            compare(String(findChild(column.region, "countryName_0").color), data.text);
        }

        function test_tapOnFlagLeavesTheScreenAsItWas() {
            const column = createTemporaryObject(regionComponent, host, { product: productWithCode("0762111949622") });
            const region = column.region;
            verify(region.visible);
            const flag = findChild(region, "countryFlag_0");
            verify(flag);
            const before = region.controller.flags;
            tapSpy.target = flag;
            tapSpy.clear();
            mouseClick(flag);
            mouseClick(flag);
            compare(tapSpy.count, 2);
            compare(region.controller.flags, before);
            compare(findChild(region, "countryName_0").text, "United States");
        }
    }
}
