import QtQuick
import QtTest
import Ostrel.Data
import Ostrel.Product

Item {
    id: host

    width: 390
    height: 844

    Component {
        id: blockComponent

        Column {
            property alias ingredients: block.ingredients
            property alias block: block

            width: 390

            IngredientsView {
                id: block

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

    // Shows rich text the way the running text does, and gives back what a reader sees.
    TextEdit {
        id: reader

        visible: false
        textFormat: TextEdit.RichText
    }

    TestCase {
        name: "IngredientsView"
        when: windowShown

        function productWithCode(code) {
            const entries = ScreenServices.productViewModel.scannedProducts;
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].products && entries[i].products.code === code)
                    return entries[i].products;
            }
            return null;
        }

        function shownText(richText) {
            reader.text = richText;
            return reader.getText(0, reader.length);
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

        function chipTexts(block) {
            return allNamed(block, "ingredientChip").filter(chip => chip.visible && chip.parent.visible).map(chip => findChild(chip, "chipText").text);
        }

        function cleanup() {
            ScreenServices.productViewModel.selectedColor = "Black";
        }

        function test_markupInTheDataShowsLiterally() {
            const product = productWithCode("3000000000017");
            const column = createTemporaryObject(blockComponent, host, { ingredients: product.ingredients });
            const running = findChild(column.block, "runningText");
            compare(running.textFormat, Text.RichText);
            verify(running.text.indexOf("<b>milk") < 0);
            verify(running.text.indexOf("<img") < 0);
            compare(shownText(running.text), product.ingredients);
            // The potatoes, and the milk found inside its markup-laden piece.
            compare(chipTexts(column.block), ["Potatoes", "milk"]);
        }

        function test_chipsReadAsTheRunningTextDoes() {
            const text = 'soy lecithin & <b>salt</b>, corn & <img src="x.png">, milk, sugar &amp; water';
            const column = createTemporaryObject(blockComponent, host, { ingredients: text });
            compare(shownText(findChild(column.block, "runningText").text), text);
            // Each chip is the words flagged, not the whole piece around them.
            compare(chipTexts(column.block), ["soy lecithin", "corn", "milk"]);
            for (const chip of allNamed(column.block, "chipText"))
                compare(chip.textFormat, Text.PlainText);
            // Green for none of these, red for the crops, blue for milk.
            const chips = allNamed(column.block, "ingredientChip");
            compare(chips[0].color.toString(), Qt.rgba(1, 0x3b / 255, 0x30 / 255, 0.2).toString());
            compare(chips[2].color.toString(), Qt.rgba(0, 0x7a / 255, 1, 0.2).toString());
        }

        function test_chipsNeverOverlapTheNextSection_data() {
            return [
                { tag: "wide", width: 390 },
                { tag: "narrow", width: 160 }
            ];
        }

        function test_chipsNeverOverlapTheNextSection(data) {
            const product = productWithCode("8001234567895");
            const column = createTemporaryObject(blockComponent, host, { ingredients: product.ingredients, width: data.width });
            const next = findChild(column, "nextSection");
            const chips = allNamed(column.block, "ingredientChip");
            compare(chips.length, 9); // the animal words, the wine, the lecithin and the codes of the fixture
            tryVerify(() => {
                for (const chip of chips) {
                    const bottom = chip.mapToItem(column, 0, chip.height).y;
                    if (bottom > next.y)
                        return false;
                }
                return true;
            });
            const last = chips[chips.length - 1];
            // Chips stack below each other in the narrow case; the area grows with them.
            if (data.width < 200)
                verify(last.mapToItem(column, 0, 0).y > chips[0].mapToItem(column, 0, chips[0].height).y);
            verify(next.y - last.mapToItem(column, 0, last.height).y < 1);
        }

        function test_textsFollowTheTheme() {
            const column = createTemporaryObject(blockComponent, host, { ingredients: "milk, sugar" });
            ScreenServices.productViewModel.selectedColor = "Black";
            compare(findChild(column.block, "runningText").color.toString(), "#ffffff");
            compare(findChild(column.block, "chipText").color.toString(), "#ffffff");
            ScreenServices.productViewModel.selectedColor = "White";
            compare(findChild(column.block, "runningText").color.toString(), "#000000");
        }
    }
}
