import QtQuick
import QtTest
import Ostrel.Data
import Ostrel.Product

Item {
    id: host

    width: 390
    height: 844

    Component {
        id: listComponent

        Column {
            property alias product: detail.product
            property alias categories: list.categories
            property alias list: list

            width: 350

            // The categories as the detail screen hands them over.
            ProductDetailController {
                id: detail
            }
            CategoryListView {
                id: list

                width: parent.width
                productViewModel: ScreenServices.productViewModel
                categories: detail.categories
            }
            // The section that follows the chips.
            Rectangle {
                objectName: "nextSection"
                width: parent.width
                height: 20
            }
        }
    }

    TestCase {
        name: "CategoryListView"
        when: windowShown

        function productWithCode(code) {
            const entries = ScreenServices.productViewModel.scannedProducts;
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].products && entries[i].products.code === code)
                    return entries[i].products;
            }
            return null;
        }

        function chips(list) {
            const found = [];
            const rows = list.controller.rows;
            for (let r = 0; r < rows.length; ++r) {
                for (let c = 0; c < rows[r].length; ++c) {
                    const chip = findChild(list, "categoryChip_" + r + "_" + c);
                    verify(chip, "chip " + r + "," + c);
                    found.push(chip);
                }
            }
            return found;
        }

        function chipTexts(list) {
            return chips(list).map(chip => findChild(chip, "categoryText").text).sort();
        }

        function test_veganProductShowsItsCategoriesVerbatim() {
            const product = productWithCode("4006040008703");
            verify(product);
            const column = createTemporaryObject(listComponent, host, { product: product });
            const list = column.list;
            tryVerify(() => list.controller.rows.length > 0);
            compare(findChild(list, "categoriesCaption").text, "Categories");
            verify(findChild(list, "categoriesCaption").visible);
            compare(chipTexts(list), [" Beverages", " Oat drinks", " Plant milks", "Plant-based foods"]);
            // The section below starts under the last chip, never over it, also when the width changes
            // and the chips wrap anew; no chip reaches past the list, and a chip that fits keeps one line.
            for (const width of [350, 200, 390]) {
                column.width = width;
                waitForItemPolished(column);
                const rows = list.controller.rows;
                const lastRow = findChild(list, "categoryRow_" + (rows.length - 1));
                const bottom = lastRow.mapToItem(column, 0, lastRow.height).y;
                const next = findChild(column, "nextSection").y;
                verify(next >= bottom, "at width " + width + ": next section at " + next + ", chips end at " + bottom);
                for (const chip of chips(list))
                    verify(chip.mapToItem(list, chip.width, 0).x <= list.width, chip.category + " at width " + width);
            }
            column.width = 350;
            waitForItemPolished(column);
            for (const chip of chips(list))
                compare(findChild(chip, "categoryText").lineCount, 1, chip.category);
        }

        function test_rowWiderThanTheListFlowsWithinIt() {
            // Its categories make a row that took a chip too many: wider than the list by the estimate.
            const column = createTemporaryObject(listComponent, host, { product: productWithCode("7622210288257") });
            const list = column.list;
            tryVerify(() => list.controller.rows.length > 0);
            waitForItemPolished(column);
            for (const chip of chips(list)) {
                verify(chip.mapToItem(list, chip.width, 0).x <= list.width + 0.5, chip.category);
                compare(findChild(chip, "categoryText").lineCount, 1, chip.category);
            }
            const rows = list.controller.rows;
            const lastRow = findChild(list, "categoryRow_" + (rows.length - 1));
            verify(findChild(column, "nextSection").y >= lastRow.mapToItem(column, 0, lastRow.height).y);
        }

        function test_markupInCategoriesShowsLiterally() {
            const column = createTemporaryObject(listComponent, host, { product: productWithCode("3000000000017") });
            tryVerify(() => column.list.controller.rows.length > 0);
            compare(chipTexts(column.list), [" <img src=x>", " Salt &amp; pepper", "<b>Snacks</b>"]);
            const chip = findChild(column.list, "categoryChip_0_0");
            compare(findChild(chip, "categoryText").textFormat, Text.PlainText);
        }

        function test_noCategoriesDrawNothing_data() {
            return [
                { tag: "product without categories", code: "1405000000000", categories: [] },
                { tag: "commas and blanks", code: "", categories: [" ", " ", "\t"] },
            ];
        }

        function test_noCategoriesDrawNothing(data) {
            const column = createTemporaryObject(listComponent, host, { product: productWithCode(data.code) });
            if (data.categories.length > 0)
                column.categories = data.categories;
            waitForItemPolished(column);
            verify(!findChild(column.list, "categoryRow_0"));
            verify(!column.list.visible);
            compare(column.list.height, 0);
            compare(findChild(column, "nextSection").y, 0);
            // The detail screen shows the list for any categories text, an empty one included: the caption
            // still stays away, with nothing under it.
            column.list.visible = true;
            waitForItemPolished(column);
            verify(!findChild(column.list, "categoriesCaption").visible);
            compare(column.list.height, 0);
        }

        function test_chipsKeepTheirWordsWhole_data() {
            return [
                // The row that took a chip too many from its neighbour: it flows onto another line.
                { tag: "row wider than the list", categories: ["Snacks", "Salty snacks", "Crisps", "Potato crisps",
                    "Crisps in sunflower oil"], width: 200 },
                // Wider than the list on its own: cut at its end.
                { tag: "chip wider than the list", categories: ["Plant-based foods and beverages and more"],
                  width: 150 },
            ];
        }

        function test_chipsKeepTheirWordsWhole(data) {
            const column = createTemporaryObject(listComponent, host, { width: data.width });
            column.categories = data.categories;
            tryVerify(() => column.list.controller.rows.length > 0);
            waitForItemPolished(column);
            const list = column.list;
            let cut = 0;
            for (const chip of chips(list)) {
                const label = findChild(chip, "categoryText");
                compare(label.lineCount, 1, chip.category);
                const left = chip.mapToItem(list, 0, 0).x;
                verify(left >= 0 && left + chip.width <= list.width + 0.5, chip.category);
                if (label.truncated)
                    ++cut;
            }
            compare(cut > 0, data.tag === "chip wider than the list");
            // Chips never overlap, whichever line they flowed onto, and the next section starts below them.
            const all = chips(list);
            for (let i = 0; i < all.length; ++i) {
                for (let j = i + 1; j < all.length; ++j) {
                    const a = all[i].mapToItem(list, 0, 0);
                    const b = all[j].mapToItem(list, 0, 0);
                    const apart = a.x + all[i].width <= b.x || b.x + all[j].width <= a.x
                        || a.y + all[i].height <= b.y || b.y + all[j].height <= a.y;
                    verify(apart, all[i].category + " and " + all[j].category);
                }
                verify(findChild(column, "nextSection").y >= all[i].mapToItem(column, 0, all[i].height).y);
            }
        }
    }
}
