import QtQuick
import QtTest
import Ostrel.Scan
import Ostrel.ScanTest

// The ingredient-scan screen over a simulated camera; results are published into its detections as the
// recognition would.
Item {
    id: host

    width: 390
    height: 844

    Component {
        id: screenComponent

        Item {
            property alias screen: screen
            property alias detections: detections
            property var saved: []

            anchors.fill: parent

            TextDetections {
                id: detections
            }

            CameraView {
                id: screen

                anchors.fill: parent
                detections: detections
                active: true
                onSaveScanResult: text => saved.push(text)
            }
        }
    }

    // The screen over a camera that is not there, at a window size of the test's choosing.
    Component {
        id: missingCameraComponent

        Item {
            property alias screen: screen

            TextDetections {
                id: detections
            }

            CameraView {
                id: screen

                anchors.fill: parent
                detections: detections
                cameraSource: "/nonexistent/no-camera.png"
                active: true
            }
        }
    }

    TestCase {
        name: "CameraView"
        when: windowShown

        function makeScreen(properties) {
            let fixture = createTemporaryObject(screenComponent, host);
            for (let name in properties)
                fixture.screen[name] = properties[name];
            return fixture;
        }

        function dismissCard(screen) {
            mouseClick(findChild(screen, "gotItButton"));
            tryCompare(findChild(screen, "instructionsCard"), "visible", false);
        }

        // Waits until the results panel's spring has come to rest, up (at half the screen) or down (below it),
        // so a tap lands where the panel's content is drawn. The spring follows the animation clock, which a
        // loaded machine slows down: the bound is generous.
        function panelAtRest(screen, up) {
            const panel = findChild(screen, "detectionSheet");
            tryCompare(panel, "progress", up ? 1 : 0, 10000, up ? "the panel comes up" : "the panel goes down");
            compare(findChild(screen, "halfSheet").y, up ? 422 : 844);
        }

        // Taps a chip of the panel once it is laid out, and waits for the explanation its press leads to.
        function openExplanation(screen, word) {
            let chip = null;
            tryVerify(() => {
                chip = findChild(screen, "chip_" + word);
                return chip !== null && chip.visible && chip.width > 0 && !isPolishScheduled(chip.parent);
            }, 10000, "the chip of " + word);
            mouseClick(chip);
            const body = findChild(screen, "detectionViewBody");
            tryCompare(body.controller, "explanationShown", true, 10000);
            return body;
        }

        // Whether an item is drawn: shown, and not faded out, as far up as the screen.
        function drawn(item, screen) {
            for (let at = item; at && at !== screen.parent; at = at.parent) {
                if (!at.visible || at.opacity <= 0)
                    return false;
            }
            return true;
        }

        function boxOn(item, screen) {
            return item.mapToItem(screen, 0, 0, item.width, item.height);
        }

        function overlap(a, b) {
            return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
        }

        // Every text drawn on the screen now, by name: the card's and the preview's.
        function drawnTexts(screen) {
            const names = ["instructionsTitle", "text_instruction_1", "text_instruction_2", "text_instruction_3",
                "cardCameraMessageText", "noCameraText"];
            let texts = {};
            for (const name of names) {
                const text = findChild(screen, name);
                verify(text !== null, name);
                if (drawn(text, screen))
                    texts[name] = text;
            }
            return texts;
        }

        function verifyNoTextOverlaps(texts, screen) {
            const names = Object.keys(texts);
            for (let i = 0; i < names.length; ++i) {
                verify(!texts[names[i]].truncated, names[i] + " reads whole");
                for (let j = i + 1; j < names.length; ++j) {
                    verify(!overlap(boxOn(texts[names[i]], screen), boxOn(texts[names[j]], screen)),
                        names[i] + " and " + names[j] + " do not overlap");
                }
            }
        }

        // Scrolls the card's content so that item shows, and checks it shows whole, above the host's bars.
        function verifyShowsWholeWhenScrolledTo(item, screen, name) {
            const scroll = findChild(screen, "instructionsScroll");
            const inContent = item.mapToItem(scroll.contentItem, 0, 0, item.width, item.height);
            scroll.contentY = Math.max(0, Math.min(inContent.y - 8, scroll.contentHeight - scroll.height));
            const box = item.mapToItem(scroll, 0, 0, item.width, item.height);
            verify(box.y >= 0 && box.y + box.height <= scroll.height, name + " shows whole in the card");
            verify(box.x >= 0 && box.x + box.width <= scroll.width, name + " fits the card's width");
            const onScreen = boxOn(item, screen);
            verify(onScreen.y + onScreen.height <= screen.height - screen.bottomInset, name + " stays above the bars");
        }

        function test_missingCameraMessageAndInstructionsEachReadWhole_data() {
            return [
                { tag: "320x480 tab", width: 320, height: 480, bottomInset: 49 },
                { tag: "390x844 tab", width: 390, height: 844, bottomInset: 49 },
                { tag: "1280x900 tab", width: 1280, height: 900, bottomInset: 49 },
                { tag: "320x480 fallback cover", width: 320, height: 480, bottomInset: 0 },
            ];
        }

        // Without a camera the card gives the reason while it is up; the preview, under the card's dimming,
        // would put it over the instructions. After "got it" the preview gives it, alone.
        function test_missingCameraMessageAndInstructionsEachReadWhole(data) {
            let fixture = createTemporaryObject(missingCameraComponent, host,
                { width: data.width, height: data.height });
            let screen = fixture.screen;
            screen.bottomInset = data.bottomInset;
            tryCompare(screen.controller, "cameraMessageInCard", true);
            compare(screen.controller.cameraMessageKey, "camera_source_unreadable");
            const cardMessage = findChild(screen, "cardCameraMessageText");
            tryVerify(() => !isPolishScheduled(cardMessage.parent) && cardMessage.width > 0, 5000);
            compare(cardMessage.text, "The configured camera source cannot be read.");

            let texts = drawnTexts(screen);
            verify(texts["cardCameraMessageText"] !== undefined, "the card says there is no camera");
            verify(texts["noCameraText"] === undefined, "the preview does not, under the card");
            compare(Object.keys(texts).length, 5);
            verifyNoTextOverlaps(texts, screen);
            // The reason comes first: it shows before any scrolling.
            const scroll = findChild(screen, "instructionsScroll");
            compare(scroll.contentY, 0);
            const first = cardMessage.mapToItem(scroll, 0, 0, cardMessage.width, cardMessage.height);
            verify(first.y >= 0 && first.y + first.height <= scroll.height, "the reason shows at once");
            for (const name in texts)
                verifyShowsWholeWhenScrolledTo(texts[name], screen, name);
            const gotIt = findChild(screen, "gotItButton");
            verifyShowsWholeWhenScrolledTo(gotIt, screen, "got it");

            mouseClick(gotIt);
            tryCompare(findChild(screen, "instructionsCard"), "visible", false);
            texts = drawnTexts(screen);
            compare(Object.keys(texts), ["noCameraText"], "the preview says it, alone");
            const message = findChild(screen, "noCameraText");
            compare(message.text, "The configured camera source cannot be read.");
            verify(!message.truncated);
            const box = boxOn(message, screen);
            verify(box.x >= 0 && box.x + box.width <= screen.width && box.y >= 0
                && box.y + box.height <= screen.height - screen.bottomInset, "the preview's message shows whole");
        }

        function test_cardLiesOverTheTorchUntilGotIt() {
            let fixture = makeScreen({});
            let screen = fixture.screen;
            compare(screen.objectName, "cameraView");
            compare(screen.cameraSource, "simulated");
            let card = findChild(screen, "instructionsCard");
            let torch = findChild(screen, "ingredientTorchButton");
            verify(card.visible);
            // The card lies over the torch and covers it: its taps go to the card.
            verify(card.z > torch.z);
            let point = torch.mapToItem(card, torch.width / 2, torch.height / 2);
            verify(card.contains(point));
            verify(findChild(screen, "halfSheet").y >= screen.height, "nothing else over the torch");

            dismissCard(screen);
            // The simulated camera has no torch: the button shows it is off and cannot be switched.
            verify(!torch.enabled);
            compare(findChild(screen, "ingredientTorchSymbol").name, "bolt.slash.fill");
        }

        function test_resultsWaitForGotItThenOpenThePanel() {
            let fixture = makeScreen({});
            let screen = fixture.screen;
            let sheet = findChild(screen, "halfSheet");
            IngredientScanTest.publishWords(fixture.detections, ["milk", "e120", "gelatin"]);
            // Whatever the results set off later (a queued call, a deferred binding) runs before a call queued
            // after them; once it has run, the panel would have been asked up if it were to come.
            let settled = false;
            Qt.callLater(() => settled = true);
            tryVerify(() => settled, 10000, "the results' aftermath has run");
            verify(!screen.controller.sheetShown, "not while the card is up");
            const panel = findChild(screen, "detectionSheet");
            verify(!panel.isPresented, "not while the card is up");
            compare(panel.progress, 0);
            compare(sheet.y, 844);

            dismissCard(screen);
            verify(screen.controller.sheetShown);
            panelAtRest(screen, true);
            compare(findChild(screen, "detectionCount").text, "3 ingredients found");
            verify(findChild(screen, "chip_milk").visible);
            verify(findChild(screen, "chip_gelatin").visible);
        }

        function test_retryClosesThePanelAndTheNextResultReopensIt() {
            let fixture = makeScreen({});
            let screen = fixture.screen;
            dismissCard(screen);
            IngredientScanTest.publishNothingFlagged(fixture.detections);
            verify(screen.controller.sheetShown);
            verify(findChild(screen, "allClearCard").visible);
            panelAtRest(screen, true);

            mouseClick(findChild(screen, "retryButton"));
            verify(screen.controller.sheetShown, "the symbol turns first");
            tryCompare(screen.controller, "sheetShown", false, 10000);
            compare(fixture.detections.detectedText, "");
            verify(!fixture.detections.hasDetectedWords);
            panelAtRest(screen, false);

            IngredientScanTest.publishWords(fixture.detections, ["milk"]);
            verify(screen.controller.sheetShown);
        }

        function test_aChipOpensItsExplanation() {
            let fixture = makeScreen({});
            let screen = fixture.screen;
            dismissCard(screen);
            IngredientScanTest.publishWords(fixture.detections, ["milk"]);
            panelAtRest(screen, true);

            let body = openExplanation(screen, "milk");
            compare(body.controller.explainedWord, "milk");
            compare(body.controller.explanationText,
                "This ingredient comes from animals (milk, eggs, meat, fish, bees or other animals), so a product made with it is not vegan.");
        }

        // Escape closes the explanation sheet, the topmost thing, and leaves the results panel under it up.
        function test_escapeClosesTheExplanationAlone() {
            let fixture = makeScreen({});
            let screen = fixture.screen;
            dismissCard(screen);
            IngredientScanTest.publishWords(fixture.detections, ["milk", "e120"]);
            panelAtRest(screen, true);
            let body = openExplanation(screen, "e120");
            let sheet = findChild(body, "explanationLoader").item;
            tryCompare(sheet, "opened", true, 10000);

            keyClick(Qt.Key_Escape);
            tryCompare(body.controller, "explanationShown", false, 10000);
            tryCompare(findChild(body, "explanationLoader"), "item", null);
            verify(screen.controller.sheetShown, "the results panel stays up");
            compare(fixture.detections.detectedText, "milk e120");
        }

        function test_saveButtonOnlyWhenEnabledAndItSavesTheCurrentText_data() {
            return [
                { tag: "tab", saveEnabled: false },
                { tag: "fallback cover", saveEnabled: true },
            ];
        }

        function test_saveButtonOnlyWhenEnabledAndItSavesTheCurrentText(data) {
            let fixture = makeScreen({ saveEnabled: data.saveEnabled });
            let screen = fixture.screen;
            dismissCard(screen);
            IngredientScanTest.publishWords(fixture.detections, ["milk", "e120"]);
            panelAtRest(screen, true);
            let save = findChild(screen, "saveScanResultButton");
            compare(save.visible, data.saveEnabled);
            if (!data.saveEnabled)
                return;
            mouseClick(save);
            compare(fixture.saved, ["milk e120"]);
        }
    }
}
