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

        Column {
            property alias product: card.product
            property alias card: card

            width: 390

            NutrimentsView {
                id: card

                width: parent.width
                productViewModel: ScreenServices.productViewModel
            }
            Rectangle {
                objectName: "nextSection"
                width: parent.width
                height: 20
            }
        }
    }

    TestCase {
        name: "NutrimentsView"
        when: windowShown

        function productWithCode(code) {
            const entries = ScreenServices.productViewModel.scannedProducts;
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].products && entries[i].products.code === code)
                    return entries[i].products;
            }
            return null;
        }

        function tileValue(card, key) {
            return findChild(findChild(card, "nutrientTile_" + key), "tileValue");
        }

        function cleanup() {
            ScreenServices.productViewModel.selectedColor = "Black";
        }

        function test_tilesShowTheStoredValues() {
            const column = createTemporaryObject(cardComponent, host, { product: productWithCode("4006040008703") });
            const card = column.card;
            const expected = { calories: "46", sugar: "4.1 g", fat: "1.5 g", protein: "0.6 g" };
            for (const key in expected)
                compare(tileValue(card, key).text, expected[key], key);
            // A quarter of the row (390 less 2 x 20 padding) after three gaps of 8.
            compare(findChild(card, "nutrientTile_fat").width, (350 - 24) / 4);
            // The card ends where the next section starts.
            compare(findChild(column, "nextSection").y, card.height);
            verify(card.height > 150);
        }

        function test_noProductTakesNoRoom() {
            const column = createTemporaryObject(cardComponent, host, { product: null });
            verify(!column.card.visible);
            compare(column.card.height, 0);
            compare(findChild(column, "nextSection").y, 0);
        }

        function test_supplyChainNeedsAllThreeTexts_data() {
            return [
                { tag: "vegan: all three", code: "4006040008703", shows: true },
                { tag: "non-vegan: purchase places absent", code: "8001234567895", shows: false },
                { tag: "no data", code: "1405000000000", shows: false }
            ];
        }

        function test_supplyChainNeedsAllThreeTexts(data) {
            const column = createTemporaryObject(cardComponent, host, { product: productWithCode(data.code) });
            compare(findChild(column.card, "supplyChainView").visible, data.shows);
        }

        function test_summaryListsBadgesAndAdditives() {
            const column = createTemporaryObject(cardComponent, host, { product: productWithCode("8001234567895") });
            const card = column.card;
            for (const key of ["sugar", "fat", "alcohol", "calories"])
                verify(findChild(card, "negativeBadge_" + key), key);
            verify(findChild(card, "positiveBadge_protein"));
            verify(!findChild(card, "positiveBadge_sugar"));
            compare(findChild(findChild(card, "negativeBadge_alcohol"), "badgeText").text, " Contains alcohol");
            compare(findChild(card, "negativeHeading").text, "Negative");
            const additive = findChild(findChild(card, "additiveRow_0"), "additiveText");
            compare(additive.text, "e120: This additive is made from animals.");
            verify(!findChild(card, "additiveRow_1"));

            // An answer without values (stored as zeros): no badge, one line saying so, and no negative heading.
            const empty = createTemporaryObject(cardComponent, host, { product: productWithCode("1405000000000") });
            for (const key of ["sugar", "fat", "alcohol", "calories", "protein"])
                verify(!findChild(empty.card, "positiveBadge_" + key), key);
            compare(findChild(empty.card, "positiveHeading").text, "No nutrition facts given");
            verify(!findChild(empty.card, "negativeHeading").visible);
            compare(tileValue(empty.card, "sugar").text, "N/A");
            verify(!findChild(empty.card, "additiveRow_0"));
        }

        function test_textsFollowTheTheme_data() {
            return [
                { tag: "White", text: "#000000", tile: "#000000", card: "#000000" },
                { tag: "Blue", text: "#000000", tile: "#000000", card: "#000000" },
                { tag: "Purple", text: "#000000", tile: "#000000", card: "#000000" },
                { tag: "Yellow", text: "#000000", tile: "#000000", card: "#000000" },
                // The light tiles and the light cards of the rows stay light on the dark theme: black reads on them.
                { tag: "Black", text: "#ffffff", tile: "#000000", card: "#000000" }
            ];
        }

        function test_textsFollowTheTheme(data) {
            const column = createTemporaryObject(cardComponent, host, { product: productWithCode("8001234567895") });
            ScreenServices.productViewModel.selectedColor = data.tag;
            compare(tileValue(column.card, "sugar").color.toString(), data.tile);
            compare(findChild(findChild(column.card, "nutrientTile_sugar"), "tileLabel").color.toString(), data.tile);
            compare(findChild(column.card, "positiveHeading").color.toString(), data.text);
            compare(findChild(findChild(column.card, "additiveRow_0"), "additiveText").color.toString(), data.card);
        }
    }
}
