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
