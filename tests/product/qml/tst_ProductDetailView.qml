import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Ostrel.Data
import Ostrel.Product

// The whole detail screen, opened on fixture products inside a stack as the tabs open it.
Item {
    id: host

    width: 390
    height: 844

    StackView {
        id: stack

        anchors.fill: parent
    }

    Component {
        id: blankPage

        Item {}
    }

    Component {
        id: detailPage

        ProductDetailView {}
    }

    TestCase {
        name: "ProductDetailView"
        when: windowShown

        function productWithCode(code) {
            const entries = ScreenServices.productViewModel.scannedProducts;
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].products && entries[i].products.code === code)
                    return entries[i].products;
            }
            return null;
        }

        function open(code) {
            // A stack in a transition takes no input.
            tryCompare(stack, "busy", false);
            stack.clear(StackView.Immediate);
            stack.push(blankPage, {}, StackView.Immediate);
            const page = stack.push(detailPage, { product: productWithCode(code) }, StackView.Immediate);
            verify(page);
            waitForRendering(page);
            return page;
        }

        function shown(page, name) {
            const item = findChild(page, name);
            return item !== null && item.visible && item.height > 0;
        }

        function cleanup() {
            ScreenServices.settings.setValue(SettingsKeys.savedProductIdentifiers, "[]");
            ScreenServices.productViewModel.selectedColor = "Black";
        }

        function test_sectionsFollowTheProduct_data() {
            return [
                { tag: "vegan", code: "4006040008703", badge: true, categories: true, ingredients: true,
                  title: "Vegan", region: true },
                { tag: "non-vegan", code: "8001234567895", badge: false, categories: true, ingredients: true,
                  title: "Not vegan", region: true },
                { tag: "no data", code: "1405000000000", badge: false, categories: false, ingredients: false,
                  title: "No information", region: false },
            ];
        }

        function test_sectionsFollowTheProduct(data) {
            const page = open(data.code);
            compare(shown(page, "veganLabelBadge"), data.badge);
            compare(shown(page, "categoryListView"), data.categories);
            compare(shown(page, "ingredientsView"), data.ingredients);
            compare(shown(page, "countryView"), data.region);
            tryCompare(findChild(page, "verdictTitle"), "text", data.title);
            // Sections that are always there show their own empty states.
            verify(shown(page, "verdictEvidenceView"));
            verify(shown(page, "ingredientInsightsView"));
            verify(shown(page, "betterAlternativesView"));
            verify(shown(page, "nutrimentsView"));
        }

        function test_nonVeganShowsReasonsAndWarnings() {
            const page = open("8001234567895");
            tryVerify(() => findChild(page, "findingsBlock") && findChild(page, "findingsBlock").visible);
            verify(shown(page, "findingGroup_reasons"));
            verify(shown(page, "findingGroup_warnings"));
        }

        function test_markupShowsLiterally() {
            const page = open("3000000000017");
            const name = findChild(page, "productName");
            compare(name.text, "<b>Bold</b> Salt &amp; Pepper <img src=\"x.png\">");
            compare(name.textFormat, Text.PlainText);
            // The ingredient block shows the escaped markup as text, never as a picture or bold type.
            const ingredients = findChild(page, "ingredientsView");
            verify(ingredients.controller.runningText.indexOf("&lt;img") >= 0);
        }

        // A name of thousands of characters is cut after four lines; a tap shows it whole, another cuts it.
        function test_aLongNameIsCutAndShownWholeAtATap() {
            const page = open("8001234567895");
            const name = findChild(page, "productName");
            name.text = "Organic dark chocolate with hazelnuts ".repeat(130);
            tryVerify(() => name.truncated);
            tryCompare(name, "lineCount", 4);
            mouseClick(name);
            tryVerify(() => !name.truncated);
            verify(name.lineCount > 20);
            mouseClick(name, name.width / 2, 10);
            tryCompare(name, "lineCount", 4);
            verify(name.truncated);
        }

        function test_sectionsNeverOverlap() {
            const page = open("8001234567895");
            const content = findChild(page, "detailContent");
            let previousBottom = -1;
            for (let i = 0; i < content.children.length; ++i) {
                const child = content.children[i];
                if (!child.visible || child.height <= 0)
                    continue;
                verify(child.y >= previousBottom - 0.5, "child " + i + " overlaps the one above it");
                previousBottom = child.y + child.height;
            }
        }

        function texts(item, found) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                if (!child.visible)
                    continue;
                if (child instanceof Text)
                    found.push(child);
                texts(child, found);
            }
            return found;
        }

        // Opened on a stack, the page is made before it has a width; no text may keep a height it had
        // while laid out narrower (a stale height pushes its neighbours apart or onto the next line).
        // Layouts settle over the frames after the page gets its width, so a height is stale only if it stays:
        // the check waits for the texts to agree with their content and names those that never do.
        function test_textsKeepTheirHeightAfterOpening() {
            const page = open("3168930007432");
            tryCompare(page, "width", stack.width);
            const stale = () => texts(findChild(page, "detailContent"), []).filter(
                t => t.wrapMode !== Text.NoWrap && t.height > t.implicitHeight + 1).map(
                t => t.text + " " + t.height + "/" + t.implicitHeight);
            let found = stale();
            for (const deadline = Date.now() + 5000; found.length > 0 && Date.now() < deadline; found = stale())
                waitForRendering(page, 100);
            compare(found, []);
        }

        function test_nutritionSwitchShowsChartThenList() {
            const page = open("4006040008703");
            const button = findChild(page, "nutritionModeButton");
            const scroll = findChild(page, "detailScroll");
            scroll.contentY = button.mapToItem(scroll.contentItem, 0, 0).y - 100;
            verify(shown(page, "nutrimentsView"));
            mouseClick(button);
            tryVerify(() => shown(page, "nutrimentsGraph"));
            compare(page.controller.nutritionModeTextKey, "list");
            mouseClick(button);
            tryVerify(() => shown(page, "nutrimentsView"));
        }

        function test_bookmarkStoresTheProduct() {
            const page = open("4006040008703");
            const bookmark = findChild(page, "bookmarkButton");
            mouseClick(bookmark);
            compare(ScreenServices.settings.value(SettingsKeys.savedProductIdentifiers, ""), "[\"barcode:4006040008703\"]");
            compare(bookmark.Accessible.name, "Remove from shopping list");
            mouseClick(bookmark);
            compare(ScreenServices.settings.value(SettingsKeys.savedProductIdentifiers, ""), "[]");
        }

        function test_shareSendsTheWindow() {
            const page = open("4006040008703");
            const before = ProductServices.shareTarget.count;
            mouseClick(findChild(page, "shareButton"));
            compare(ProductServices.shareTarget.count, before + 1);
            verify(ProductServices.shareTarget.lastSize.width >= host.width);
            // The user is told where the picture went.
            tryCompare(findChild(page, "shareNotice"), "text", "Shared picture " + (before + 1));
            tryVerify(() => findChild(page, "shareNoticeBox").visible);
        }

        function test_backButtonPops() {
            const page = open("4006040008703");
            compare(stack.depth, 2);
            mouseClick(findChild(page, "backButton"));
            tryCompare(stack, "depth", 1);
        }
    }
}
