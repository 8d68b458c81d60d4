import QtQuick
import QtTest
import Ostrel.Data
import Ostrel.Product

Item {
    id: host

    width: 390
    height: 844

    Component {
        id: cardComponent

        SupplyChainView {
            width: 350
            productViewModel: ScreenServices.productViewModel
        }
    }

    TestCase {
        name: "SupplyChainView"
        when: windowShown

        function productWithCode(code) {
            const entries = ScreenServices.productViewModel.scannedProducts;
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].products && entries[i].products.code === code)
                    return entries[i].products;
            }
            return null;
        }

        // Every item below `item` with this objectName, in tree order.
        function allNamed(item, name) {
            let found = [];
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                if (child.objectName === name)
                    found.push(child);
                found = found.concat(allNamed(child, name));
            }
            return found;
        }

        function cardFor(code) {
            const product = productWithCode(code);
            return createTemporaryObject(cardComponent, host, {
                manufacturingPlaces: product.manufacturing_places,
                purchasePlaces: product.purchase_places,
                stores: product.stores
            });
        }

        function cleanup() {
            ScreenServices.productViewModel.selectedColor = "Black";
        }

        function test_stepsWithAValue_data() {
            return [
                { tag: "all three", places: ["Italy", "France", "Coop"], keys: ["manufacturing", "purchase", "stores"] },
                { tag: "purchase only", places: ["", "France", ""], keys: ["purchase"] },
                { tag: "first and last", places: ["Italy", "", "Coop"], keys: ["manufacturing", "stores"] }
            ];
        }

        function test_stepsWithAValue(data) {
            const card = createTemporaryObject(cardComponent, host, {
                manufacturingPlaces: data.places[0],
                purchasePlaces: data.places[1],
                stores: data.places[2]
            });
            const titles = { manufacturing: "Manufacturing places", purchase: "Purchase places", stores: "Stores" };
            let lastNodeX = -1;
            for (const key of ["manufacturing", "purchase", "stores"]) {
                const item = findChild(card, "supplyChainItem_" + key);
                const node = findChild(card, "timelineNode_" + key);
                const shown = data.keys.indexOf(key) >= 0;
                compare(item !== null, shown, key);
                compare(node !== null, shown, key);
                if (!shown)
                    continue;
                compare(findChild(item, "itemTitle").text, titles[key]);
                compare(findChild(item, "itemValue").text, data.places[["manufacturing", "purchase", "stores"].indexOf(key)]);
                // Nodes stand left to right in step order (the row lays out on the next polish).
                const previous = lastNodeX;
                tryVerify(() => node.mapToItem(card, 0, 0).x > previous);
                lastNodeX = node.mapToItem(card, 0, 0).x;
            }
            // A gap between neighbouring nodes only.
            compare(allNamed(card, "timelineSpacer").length, data.keys.length - 1);
        }

        function test_storedValuesShowLiterally() {
            const card = cardFor("3000000000017");
            const value = findChild(findChild(card, "supplyChainItem_manufacturing"), "itemValue");
            compare(value.text, "<b>Factory</b> &amp; Co");
            compare(value.textFormat, Text.PlainText);
            compare(findChild(findChild(card, "supplyChainItem_purchase"), "itemValue").textFormat, Text.PlainText);

            // Stored values stay as they are, commas and all.
            const vegan = cardFor("4006040008703");
            compare(findChild(findChild(vegan, "supplyChainItem_stores"), "itemValue").text, "Bio Markt, Edeka");
        }

        function test_headingFollowsTheThemesTextColour() {
            const card = cardFor("4006040008703");
            ScreenServices.productViewModel.selectedColor = "Yellow";
            compare(findChild(card, "supplyChainHeading").color.toString(), "#000000");
            ScreenServices.productViewModel.selectedColor = "Black";
            compare(findChild(card, "supplyChainHeading").color.toString(), "#ffffff");
        }
    }
}
