import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Ostrel.Data
import Ostrel.Scan
import Ostrel.ScanTest

// The scan tab's root screen on the fixture store, inside a stack as the tab shows it, with the
// simulated camera: the store has no network client, so codes are looked up among the stored products.
Item {
    id: host

    width: 390
    height: 844

    StackView {
        id: stack

        anchors.fill: parent
    }

    Component {
        id: scanPage

        ScanView {}
    }

    Component {
        id: standaloneOverlay

        LoadingScanView {
            width: 390
            height: 844
        }
    }

    SignalSpy {
        id: cancelSpy

        signalName: "cancel"
    }

    SignalSpy {
        id: ingredientScanSpy

        signalName: "ingredientScanRequested"
    }

    TestCase {
        id: testCase

        property ScanView page: null
        property var storedIds: []

        name: "ScanView"
        when: windowShown

        function entryIds() {
            return ScreenServices.productViewModel.scannedProducts.map(entry => entry.id);
        }

        function initTestCase() {
            storedIds = entryIds();
        }

        // Lookups of stored codes add history entries; later test files expect the fixture history.
        function cleanupTestCase() {
            const entries = ScreenServices.productViewModel.scannedProducts;
            const added = [];
            for (let i = 0; i < entries.length; ++i) {
                if (storedIds.indexOf(entries[i].id) < 0)
                    added.push(i);
            }
            ScreenServices.productViewModel.deleteProducts(added);
        }

        function init() {
            ScreenServices.productViewModel.showingPopup = false;
            stack.clear(StackView.Immediate);
            page = stack.push(scanPage, {}, StackView.Immediate);
            verify(page);
            waitForRendering(page);
        }

        function cleanup() {
            const scanner = findChild(page, "scannerPopup");
            if (scanner.opened)
                page.controller.closeScanner();
            page.controller.closeIngredientFallback();
            tryCompare(scanner, "visible", false);
            tryCompare(findChild(page, "fallbackCover"), "visible", false);
            ScreenServices.productViewModel.showingPopup = false;
            stack.clear(StackView.Immediate);
            page = null;
        }

        // The scan tab again, with a camera that reads nothing: the simulated one reads its code 0.7 s after the
        // sheet opens, which on a busy machine can come before the sheet has finished opening.
        function reopenWithSilentCamera() {
            stack.clear(StackView.Immediate);
            page = stack.push(scanPage, { cameraSource: "/nonexistent/silent-camera.png" }, StackView.Immediate);
            verify(page);
            waitForRendering(page);
        }

        function shownPopupCard() {
            const card = findChild(page, "popupCard");
            tryCompare(card, "scale", 1);
            return card;
        }

        // Relative luminance of a colour as the readability guidelines define it.
        function luminance(c) {
            const linear = v => v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
            return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
        }

        function contrast(a, b) {
            const la = luminance(a);
            const lb = luminance(b);
            return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
        }

        // A chip's label against its fill as drawn on screen (window: a picture of the whole window): the fill
        // is the colour most of the label's box shows, the label the one that stands out most from it (its
        // strokes' cores; their edges blend in).
        function drawnLabelContrast(window, label) {
            // The box in the window's picture (grabImage crops an item by its place in its parent only).
            const box = label.mapToItem(host, 0, 0, label.width, label.height);
            const keyOf = colour => [colour.r, colour.g, colour.b].join();
            const counts = {};
            const colours = [];
            for (let y = Math.max(0, Math.floor(box.y)); y < Math.min(window.height, box.y + box.height); ++y) {
                for (let x = Math.max(0, Math.floor(box.x)); x < Math.min(window.width, box.x + box.width); ++x) {
                    const colour = window.pixel(x, y);
                    const key = keyOf(colour);
                    if (!(key in counts)) {
                        counts[key] = 0;
                        colours.push(colour);
                    }
                    counts[key] += 1;
                }
            }
            let fill = colours[0];
            for (const colour of colours) {
                if (counts[keyOf(colour)] > counts[keyOf(fill)])
                    fill = colour;
            }
            let most = 1;
            for (const colour of colours)
                most = Math.max(most, contrast(colour, fill));
            return most;
        }

        // Whether a scrolling view shows all of item: its content is clipped at its edges.
        function shownWhole(item, view) {
            const place = item.mapToItem(view, 0, 0, item.width, item.height);
            return place.x >= 0 && place.y >= 0 && place.x + place.width <= view.width
                && place.y + place.height <= view.height;
        }

        // Every verdict chip shown, the history's and the shopping list's, reads at 4.5:1 on its fill as the
        // screen draws it, in every theme. The platform's colours read at 1.9:1 to 2.7:1 there.
        function test_verdictChipsReadOnTheirFillsInEveryTheme() {
            const model = ScreenServices.productViewModel;
            const themeBefore = model.selectedColor;
            const content = findChild(page, "scanViewContent");
            const list = findChild(page, "historyList");
            // Two saved products, so the shopping list shows its cards.
            const saved = [];
            for (let i = 0; i < list.count && saved.length < 2; ++i) {
                const card = list.itemAtIndex(i);
                if (card && !content.controller.isSaved(card.product)) {
                    content.controller.toggleSaved(card.product);
                    saved.push(card.product);
                }
            }
            try {
                compare(saved.length, 2);
                measureEveryTheme(list);
            } finally {
                model.selectedColor = themeBefore;
                for (const product of saved)
                    content.controller.toggleSaved(product);
            }
        }

        function measureEveryTheme(list) {
            const model = ScreenServices.productViewModel;
            tryVerify(() => findChild(page, "shoppingListCard") !== null);
            const shoppingCards = findChild(page, "shoppingListCards");
            const shoppingRow = shoppingCards.contentItem.children[0];
            for (const theme of ["White", "Blue", "Purple", "Yellow", "Black"]) {
                model.selectedColor = theme;
                waitForRendering(page);
                const window = grabImage(host);
                let measured = 0;
                for (let i = 0; i < list.count; ++i) {
                    const card = list.itemAtIndex(i);
                    if (!card || !card.visible)
                        continue;
                    const chip = findChild(card, "verdictChip");
                    if (!shownWhole(chip, list))
                        continue;
                    const ratio = drawnLabelContrast(window, findChild(chip, "verdictChipText"));
                    verify(ratio >= 4.5, "theme " + theme + ", " + card.name + ": " + ratio.toFixed(2));
                    measured += 1;
                }
                for (let i = 0; i < shoppingRow.children.length; ++i) {
                    const card = shoppingRow.children[i];
                    if (card.objectName !== "shoppingListCard")
                        continue;
                    for (const name of ["statusChip", "alertChip"]) {
                        const chip = findChild(card, name);
                        if (!shownWhole(chip, shoppingCards) || !shownWhole(chip, list))
                            continue;
                        const ratio = drawnLabelContrast(window, findChild(chip, "chipText"));
                        verify(ratio >= 4.5, "theme " + theme + ", " + card.name + " " + name + ": " + ratio.toFixed(2));
                        measured += 1;
                    }
                }
                verify(measured >= 6, "chips measured: " + measured);
            }
        }

        function test_aCodeNotInTheStoreEndsInThePopup() {
            const scanner = findChild(page, "scannerPopup");
            verify(!scanner.opened, "a history to show: no scanner on appear");
            mouseClick(findChild(page, "scanToolbarButton"));
            tryCompare(scanner, "opened", true);
            const sheet = findChild(scanner.contentItem, "barcodeScannerSheet");
            verify(sheet);
            verify(sheet.camera.active, "the camera runs while the sheet is open");
            compare(sheet.camera.source, "simulated");

            // The simulated code is read after a short pause; it is not among the stored products.
            tryCompare(page.controller, "showingScanner", false, 3000);
            tryCompare(scanner, "visible", false);
            verify(!sheet.camera.active, "the camera stops with the sheet");
            tryCompare(ScreenServices.productViewModel, "showingPopup", true);
            verify(findChild(page, "scanPopup").visible);
            shownPopupCard();
            compare(page.controller.showingLoadingView, false);
            compare(stack.depth, 1);
            // Without network the code could not be looked up: the pop-up says so, not that it is unknown.
            compare(findChild(page, "popupTitle").text, qsTrId("lookup_failed_title"));
            compare(findChild(page, "popupMessage").text, qsTrId("lookup_failed_offline"));
        }

        // The longest explanation on the smallest window: the whole card, its buttons included, shows without
        // scrolling, and the not-found card keeps its own gaps.
        function test_aFailedLookupsCardFitsASmallWindow() {
            host.width = 320;
            host.height = 480;
            try {
                waitForRendering(page);
                page.controller.handleScanResult("5000159407236");
                const card = shownPopupCard();
                compare(findChild(page, "popupMessage").text, qsTrId("lookup_failed_offline"));
                const popup = findChild(page, "scanPopup");
                verify(card.y >= 0 && card.y + card.height <= popup.height, "the card keeps within the window");
                verify(!findChild(page, "popupScroll").interactive, "nothing to scroll");
                const close = findChild(page, "popupClose");
                const at = close.mapToItem(card, 0, 0);
                verify(at.y >= 0 && at.y + close.height <= card.height, "the close button shows");
            } finally {
                host.width = 390;
                host.height = 844;
            }
        }

        function test_escapeClosesTheScanner() {
            reopenWithSilentCamera();
            const scanner = findChild(page, "scannerPopup");
            page.controller.openScanner();
            tryCompare(scanner, "opened", true);
            keyClick(Qt.Key_Escape);
            compare(page.controller.showingScanner, false);
            tryCompare(scanner, "visible", false);
            compare(ScreenServices.productViewModel.showingPopup, false);
        }

        function test_theCloseButtonClosesTheScanner() {
            reopenWithSilentCamera();
            const scanner = findChild(page, "scannerPopup");
            page.controller.openScanner();
            tryCompare(scanner, "opened", true);
            mouseClick(findChild(scanner.contentItem, "scannerCloseButton"));
            compare(page.controller.showingScanner, false);
        }

        function test_theTorchWishOutlivesTheSheet() {
            reopenWithSilentCamera();
            const scanner = findChild(page, "scannerPopup");
            page.controller.openScanner();
            tryCompare(scanner, "opened", true);
            const sheet = findChild(scanner.contentItem, "barcodeScannerSheet");
            // As the torch button asks: there is no torch without a camera, but the wish is kept.
            sheet.camera.setTorch(true);
            compare(page.controller.torchRequested, true);
            page.controller.closeScanner();
            tryCompare(scanner, "visible", false);
            page.controller.openScanner();
            tryCompare(scanner, "opened", true);
            compare(sheet.camera.torchRequested, true);
            page.controller.torchRequested = false;
            compare(sheet.camera.torchRequested, false);
        }

        function test_popupCloses_data() {
            return [
                { tag: "close button", target: "popupClose", x: -1, y: -1 },
                { tag: "dimmed area", target: "popupDim", x: 10, y: 30 },
                { tag: "Escape", target: "", x: -1, y: -1 },
            ];
        }

        function test_popupCloses(data) {
            ScreenServices.productViewModel.showingPopup = true;
            const card = shownPopupCard();
            // A tap on the card outside its buttons does nothing.
            mouseClick(findChild(page, "popupTitle"));
            compare(ScreenServices.productViewModel.showingPopup, true);
            if (data.target === "") {
                keyClick(Qt.Key_Escape);
            } else {
                const target = findChild(page, data.target);
                if (data.x < 0)
                    mouseClick(target);
                else
                    mouseClick(target, data.x, data.y);
            }
            compare(ScreenServices.productViewModel.showingPopup, false);
            tryCompare(findChild(page, "scanPopup"), "visible", false);
            compare(page.controller.showingIngredientFallback, false);
        }

        function test_popupOffersTheIngredientScanInACover() {
            ScreenServices.productViewModel.showingPopup = true;
            ingredientScanSpy.clear();
            ingredientScanSpy.target = findChild(page, "scanPopup");
            shownPopupCard();
            mouseClick(findChild(page, "popupTryIngredientScan"));
            compare(ScreenServices.productViewModel.showingPopup, false);
            // The pop-up asks its host, and the tab answers with a cover of its own, not another tab.
            compare(ingredientScanSpy.count, 1);
            const cover = findChild(page, "fallbackCover");
            tryCompare(cover, "opened", true);
            const cameraView = findChild(cover.contentItem, "cameraView");
            verify(cameraView);
            compare(cameraView.saveEnabled, true);
            compare(cameraView.detections, page.controller.fallbackDetections);
            verify(cameraView.active);

            mouseClick(findChild(cover.contentItem, "fallbackCloseButton"));
            compare(page.controller.showingIngredientFallback, false);
            tryCompare(cover, "visible", false);
            verify(!cameraView.active);
            compare(ScreenServices.productViewModel.showingPopup, false);
            compare(stack.depth, 1);
        }

        // A sheet over a cover over the tab: each Escape closes the topmost one alone.
        function test_escapeClosesTheTopmostSheetOnly() {
            page.controller.startIngredientFallback();
            const cover = findChild(page, "fallbackCover");
            tryCompare(cover, "opened", true);
            const cameraView = findChild(cover.contentItem, "cameraView");
            mouseClick(findChild(cameraView, "gotItButton"));
            IngredientScanTest.publishWords(page.controller.fallbackDetections, ["milk"]);
            tryCompare(cameraView.controller, "sheetShown", true);
            const body = findChild(cameraView, "detectionViewBody");
            body.controller.showExplanation("milk");
            const sheet = findChild(body, "explanationLoader").item;
            tryCompare(sheet, "opened", true);

            keyClick(Qt.Key_Escape);
            tryCompare(body.controller, "explanationShown", false);
            tryCompare(findChild(body, "explanationLoader"), "item", null);
            verify(cover.opened, "the cover under the sheet stays");
            compare(page.controller.showingIngredientFallback, true);

            keyClick(Qt.Key_Escape);
            compare(page.controller.showingIngredientFallback, false);
            tryCompare(cover, "visible", false);
            compare(stack.depth, 1);
        }

        function test_aCancelledLookupOpensNothing() {
            const overlay = findChild(page, "scanLoadingOverlay");
            const model = ScreenServices.productViewModel;
            const entries = model.scannedProducts.length;
            page.controller.handleScanResult("4006040008703");
            compare(page.controller.showingLoadingView, true);
            verify(overlay.cancellable);
            overlay.cancel();
            compare(page.controller.showingLoadingView, false);
            // The answer comes (the stored product's new history entry shows it) and is dropped.
            tryVerify(() => model.scannedProducts.length > entries, 5000);
            compare(stack.depth, 1);
            tryCompare(overlay, "visible", false);
            compare(ScreenServices.productViewModel.showingPopup, false);
        }

        function test_aStoredCodeOpensItsDetailScreen() {
            page.controller.handleScanResult("4006040008703");
            compare(page.controller.showingLoadingView, true);
            tryCompare(stack, "depth", 2);
            tryCompare(stack, "busy", false);
            const detail = stack.currentItem;
            compare(detail.objectName, "productDetailView");
            compare(detail.product.code, "4006040008703");
            compare(page.controller.showingLoadingView, false);
            stack.pop(StackView.Immediate);
        }

        function test_theOverlaysCancelButton_data() {
            return [
                { tag: "with cancel", cancellable: true },
                { tag: "without cancel", cancellable: false },
            ];
        }

        function test_theOverlaysCancelButton(data) {
            const overlay = createTemporaryObject(standaloneOverlay, host, { cancellable: data.cancellable });
            cancelSpy.clear();
            cancelSpy.target = overlay;
            waitForRendering(overlay);
            const button = findChild(overlay, "loadingCancelButton");
            const text = findChild(overlay, "loadingText");
            const column = text.parent;
            compare(button.visible, data.cancellable);
            if (data.cancellable) {
                verify(column.height > text.y + text.height + 24);
                mouseClick(button);
                compare(cancelSpy.count, 1);
            } else {
                // No room is kept for the missing button.
                compare(column.height, text.y + text.height);
            }
            // The dimmed area takes taps and does nothing with them.
            mouseClick(overlay, 10, 10);
            compare(cancelSpy.count, data.cancellable ? 1 : 0);
        }
    }
}
