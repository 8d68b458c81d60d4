import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Ostrel.Data
import Ostrel.Info
import Ostrel.InfoTest
import Ostrel.Platform

// The compare tab as the tab view holds it, the first page of a stack, over the fixture history.
Item {
    id: host

    width: 390
    height: 844

    StackView {
        id: stack

        anchors.fill: parent
    }

    // A large window, where every screen keeps to the reading width.
    Item {
        id: wideWindow

        width: 1400
        height: 1000

        StackView {
            id: wideStack

            anchors.fill: parent
        }
    }

    Component {
        id: comparePage

        CompareProductsView {}
    }

    SignalSpy {
        id: scanRequestSpy

        signalName: "scanRequested"
    }

    TestCase {
        name: "CompareProductsView"
        when: windowShown

        function open(properties) {
            tryCompare(stack, "busy", false);
            stack.clear(StackView.Immediate);
            const page = stack.push(comparePage, properties || {}, StackView.Immediate);
            verify(page);
            waitForRendering(page);
            return page;
        }

        function tile(page, index) {
            const grid = findChild(page, "compareGrid");
            grid.positionViewAtIndex(index, GridView.Contain);
            const item = grid.itemAtIndex(index);
            verify(item, "tile " + index);
            return item;
        }

        function tap(page, index) {
            tryCompare(stack, "busy", false);
            const picture = findChild(tile(page, index), "tilePicture");
            mouseClick(picture);
        }

        function shown(item) {
            return item !== null && item.visible && item.width > 0 && item.height > 0;
        }

        // Whether the whole item lies inside the page, where the user sees it without scrolling.
        function withinPage(page, item) {
            const at = item.mapToItem(page, 0, 0);
            return at.x >= 0 && at.y >= 0 && at.x + item.width <= page.width && at.y + item.height <= page.height;
        }

        // The history's products, newest first, as the grid shows them.
        function newestFirst() {
            const entries = ScreenServices.productViewModel.scannedProducts;
            const products = [];
            for (let i = entries.length - 1; i >= 0; --i) {
                if (entries[i].products)
                    products.push(entries[i].products);
            }
            return products;
        }

        function picked() {
            return ScreenServices.productViewModel.selectedProductsForComparison;
        }

        function cleanup() {
            tryCompare(stack, "busy", false);
            stack.clear(StackView.Immediate);
            tryCompare(wideStack, "busy", false);
            wideStack.clear(StackView.Immediate);
            ScreenServices.productViewModel.selectedProductsForComparison = [];
            ScreenServices.productViewModel.selectedColor = "Black";
        }

        function test_gridShowsTheHistoryNewestFirst() {
            const page = open();
            const products = newestFirst();
            verify(products.length >= 3);
            const grid = findChild(page, "compareGrid");
            compare(grid.count, products.length);
            verify(!shown(findChild(page, "compareEmptyState")));
            for (let i = 0; i < 3; ++i) {
                const name = findChild(tile(page, i), "tileName");
                compare(name.text, products[i].product_name.length > 0 ? products[i].product_name : "Unknown product");
            }
            // Two tiles side by side, the next one below.
            verify(tile(page, 1).x > tile(page, 0).x);
            verify(tile(page, 2).y > tile(page, 0).y);
        }

        function test_pickingTwoOpensTheComparison() {
            const page = open();
            const products = newestFirst();
            tap(page, 0);
            compare(picked().length, 1);
            compare(findChild(tile(page, 0), "tileCheckmark").opacity, 1);
            compare(findChild(tile(page, 1), "tileCheckmark").opacity, 0);
            compare(stack.depth, 1);

            tap(page, 1);
            compare(stack.depth, 2);
            tryCompare(stack, "busy", false);
            compare(stack.currentItem.objectName, "productComparisonDetailView");
            const detail = stack.currentItem;
            waitForRendering(detail);
            verify(shown(findChild(detail, "firstColumn")));
            verify(shown(findChild(detail, "secondColumn")));
            verify(shown(findChild(detail, "healthierCard")));
            compare(findChild(findChild(detail, "firstColumn"), "columnName").text, products[0].product_name);

            // Back on the grid the link to the badges shows; a third pick replaces the oldest and opens again.
            mouseClick(findChild(detail, "backButton"));
            tryCompare(stack, "depth", 1);
            tryCompare(stack, "busy", false);
            const grid = findChild(page, "compareGrid");
            grid.positionViewAtEnd();
            tryVerify(() => shown(findChild(page, "compareLink")));
            tap(page, 2);
            compare(stack.depth, 2);
            compare(picked().length, 2);
            verify(picked()[0] === products[1]);
            verify(picked()[1] === products[2]);
        }

        function test_tapOnAPickedTileUnpicksIt() {
            const page = open();
            tap(page, 0);
            tap(page, 0);
            compare(picked().length, 0);
            compare(findChild(tile(page, 0), "tileCheckmark").opacity, 0);
            compare(stack.depth, 1);
        }

        function test_badgePageListsBothAndClears() {
            const page = open();
            const products = newestFirst();
            ScreenServices.productViewModel.selectedProductsForComparison = [products[0], products[1]];
            const grid = findChild(page, "compareGrid");
            grid.positionViewAtEnd();
            tryVerify(() => shown(findChild(page, "compareLink")));
            mouseClick(findChild(page, "compareLink"));
            tryCompare(stack, "depth", 2);
            tryCompare(stack, "busy", false);
            const badges = stack.currentItem;
            compare(badges.objectName, "comparisonBadgesView");
            waitForRendering(badges);
            const first = findChild(badges, "badgeCard_0");
            const second = findChild(badges, "badgeCard_1");
            verify(shown(first));
            verify(shown(second));
            compare(findChild(first, "badgeProductName").text, products[0].product_name);
            compare(findChild(second, "badgeProductName").text, products[1].product_name);
            verify(shown(findChild(first, "positiveHeading")));

            const scroll = findChild(badges, "badgesScroll");
            scroll.contentY = Math.max(0, scroll.contentHeight - scroll.height);
            waitForRendering(badges);
            mouseClick(findChild(badges, "clearSelectionButton"));
            compare(picked().length, 0);
            tryVerify(() => findChild(badges, "badgeCard_0") === null);
        }

        // With 10,000 products the grid's own link is 5,000 rows down; the tab as it opens offers it above
        // the grid, and that link opens the badges of the two picked.
        function test_longHistoryReachesTheBadgesFromTheTop() {
            const model = InfoTest.longHistory;
            const entries = model.scannedProducts;
            // The newest entries are those of the unnamed product, then of the cocoa drink and the bean chips.
            model.selectedProductsForComparison = [entries[entries.length - 2].products,
                entries[entries.length - 3].products];
            const page = open({ productViewModel: model });
            const grid = findChild(page, "compareGrid");
            compare(grid.count, 10000);
            verify(grid.atYBeginning);
            verify(grid.contentHeight > 1000 * page.height, "the grid is " + grid.contentHeight + " high");
            const below = findChild(page, "compareLink");
            verify(below === null || !shown(below) || !withinPage(page, below));

            const link = findChild(page, "compareTopLink");
            verify(shown(link));
            verify(withinPage(page, link));
            // Above the grid, not over its first tiles.
            verify(link.mapToItem(page, 0, link.height).y <= grid.mapToItem(page, 0, 0).y);
            mouseClick(link);
            tryCompare(stack, "depth", 2);
            tryCompare(stack, "busy", false);
            const badges = stack.currentItem;
            compare(badges.objectName, "comparisonBadgesView");
            tryCompare(findChild(findChild(badges, "badgeCard_0"), "badgeProductName"), "text", "Cocoa drink");
            tryCompare(findChild(findChild(badges, "badgeCard_1"), "badgeProductName"), "text", "Bean chips");

            // Cleared there, the link leaves the top of the tab too.
            mouseClick(findChild(badges, "backButton"));
            tryCompare(stack, "depth", 1);
            model.selectedProductsForComparison = [];
            verify(!shown(findChild(page, "compareTopLink")));
            verify(grid.atYBeginning);
        }

        // A grid that fits shows its link under the last tile, where the tab opens: then it is not drawn a
        // second time above the grid. The newer product's name is nothing but blanks: every heading of it reads as
        // that of a product without a name.
        function test_shortHistoryShowsTheLinkOnceAndABlankNameAsNone() {
            const model = InfoTest.shortHistory;
            model.selectedProductsForComparison = [];
            const page = open({ productViewModel: model });
            compare(findChild(tile(page, 0), "tileName").text, "Unknown product");
            compare(findChild(tile(page, 1), "tileName").text, "Apple crisps");
            tap(page, 0);
            tap(page, 1);
            tryCompare(stack, "depth", 2);
            tryCompare(stack, "busy", false);
            const detail = stack.currentItem;
            compare(detail.objectName, "productComparisonDetailView");
            tryCompare(findChild(findChild(detail, "firstColumn"), "columnName"), "text", "Unknown product");
            tryCompare(findChild(findChild(detail, "secondColumn"), "columnName"), "text", "Apple crisps");
            // Less sugar for the same penalty: the unnamed one is the healthier.
            tryCompare(findChild(detail, "healthierHeader"), "text", "Unknown product is the healthier choice");

            mouseClick(findChild(detail, "backButton"));
            tryCompare(stack, "depth", 1);
            tryCompare(stack, "busy", false);
            verify(!shown(findChild(page, "compareTopLink")));
            const link = findChild(page, "compareLink");
            tryVerify(() => shown(link) && withinPage(page, link));
            mouseClick(link);
            tryCompare(stack, "depth", 2);
            tryCompare(stack, "busy", false);
            const badges = stack.currentItem;
            compare(badges.objectName, "comparisonBadgesView");
            tryCompare(findChild(findChild(badges, "badgeCard_0"), "badgeProductName"), "text", "Unknown product");
            tryCompare(findChild(findChild(badges, "badgeCard_1"), "badgeProductName"), "text", "Apple crisps");
            model.selectedProductsForComparison = [];
        }

        function test_emptyStateAsksForTheScanTabOnEveryTap() {
            // Without a view model there is no history to show.
            const page = open({ productViewModel: null });
            verify(shown(findChild(page, "compareEmptyState")));
            verify(!shown(findChild(page, "compareGrid")));
            verify(shown(findChild(page, "emptyBoxImage")));
            compare(findChild(page, "emptyTitle").text, "No scans yet");
            scanRequestSpy.clear();
            scanRequestSpy.target = page;
            // Every tap asks again; which tab scans is the tab view's business.
            mouseClick(findChild(page, "scanGetStartedButton"));
            mouseClick(findChild(page, "scanGetStartedButton"));
            compare(scanRequestSpy.count, 2);
        }

        function test_textColourFollowsTheTheme_data() {
            return [
                { tag: "White", color: "#000000" },
                { tag: "Blue", color: "#000000" },
                { tag: "Purple", color: "#000000" },
                { tag: "Yellow", color: "#000000" },
                { tag: "Black", color: "#ffffff" },
            ];
        }

        function test_textColourFollowsTheTheme(data) {
            const page = open();
            ScreenServices.productViewModel.selectedColor = data.tag;
            compare(String(findChild(tile(page, 0), "tileName").color), data.color);
        }

        // In a large window the comparison and the badge page keep to the reading width, centred, as the grid
        // does: a nutrient's value stays near its name.
        function test_comparisonKeepsToTheReadingWidthInAWideWindow() {
            const page = wideStack.push(comparePage, {}, StackView.Immediate);
            verify(page);
            waitForRendering(page);
            const products = newestFirst();
            ScreenServices.productViewModel.selectedProductsForComparison = [products[0]];
            const grid = findChild(page, "compareGrid");
            grid.positionViewAtIndex(1, GridView.Contain);
            mouseClick(findChild(grid.itemAtIndex(1), "tilePicture"));
            tryCompare(wideStack, "depth", 2);
            tryCompare(wideStack, "busy", false);
            const detail = wideStack.currentItem;
            compare(detail.objectName, "productComparisonDetailView");
            waitForRendering(detail);
            const content = findChild(detail, "comparisonContent");
            compare(content.width, Theme.readingWidth);
            compare(content.x, (wideWindow.width - Theme.readingWidth) / 2);
            const row = findChild(findChild(detail, "firstColumn"), "row_sugar");
            const label = findChild(row, "rowLabel");
            const value = findChild(row, "rowValue");
            const gap = value.mapToItem(detail, 0, 0).x - label.mapToItem(detail, 0, 0).x;
            verify(gap < Theme.readingWidth, "value " + gap + " from its name");

            mouseClick(findChild(detail, "backButton"));
            tryCompare(wideStack, "depth", 1);
            tryCompare(wideStack, "busy", false);
            grid.positionViewAtEnd();
            tryVerify(() => shown(findChild(page, "compareLink")));
            mouseClick(findChild(page, "compareLink"));
            tryCompare(wideStack, "depth", 2);
            tryCompare(wideStack, "busy", false);
            const badges = wideStack.currentItem;
            compare(badges.objectName, "comparisonBadgesView");
            waitForRendering(badges);
            const badgesContent = findChild(badges, "badgesContent");
            compare(badgesContent.width, Theme.readingWidth);
            compare(badgesContent.x, (wideWindow.width - Theme.readingWidth) / 2);
        }
    }
}
