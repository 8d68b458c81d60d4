import QtQuick
import QtTest
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Product

Item {
    id: host

    width: 390
    height: 844

    Component {
        id: cardComponent

        VerdictEvidenceView {
            x: 16
            width: 358
            productViewModel: ScreenServices.productViewModel
            settings: ScreenServices.settings
        }
    }

    TestCase {
        name: "VerdictEvidenceView"
        when: windowShown

        function productWithCode(code) {
            const entries = ScreenServices.productViewModel.scannedProducts;
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].products && entries[i].products.code === code)
                    return entries[i].products;
            }
            return null;
        }

        function groupFindings(card, kind) {
            const group = findChild(card, "findingGroup_" + kind);
            if (!group)
                return null;
            const findings = [];
            for (let i = 0; ; ++i) {
                const row = findChild(group, "evidenceRow_" + i);
                if (!row)
                    return findings;
                findings.push(findChild(row, "finding").text);
            }
        }

        function cleanup() {
            ScreenServices.settings.remove("avoidanceProfileAvoidAlcohol");
            ScreenServices.productViewModel.selectedColor = "Black";
        }

        function test_nonVeganProductShowsReasonsThenWarnings() {
            const card = createTemporaryObject(cardComponent, host, { product: productWithCode("8001234567895") });
            waitForRendering(card);
            compare(findChild(findChild(card, "statusRow"), "chipText").text, "Not vegan");
            compare(findChild(findChild(card, "confidenceRow"), "chipText").text, "Medium");
            verify(findChild(card, "sourceChip_localHeuristic"));
            verify(findChild(card, "findingsDivider").visible);
            compare(groupFindings(card, "reasons"), ["E120", "eggs", "gelatine", "honey", "mascarpone", "milk"]);
            // Wine is fined with animal products only sometimes, so it is a warning.
            compare(groupFindings(card, "warnings"), ["E322", "E471", "wine"]);
            const reasons = findChild(card, "findingGroup_reasons");
            const warnings = findChild(card, "findingGroup_warnings");
            verify(reasons.mapToItem(card, 0, 0).y < warnings.mapToItem(card, 0, 0).y);
            // No avoidance turned on: the green placeholder.
            verify(findChild(card, "noAvoidanceMatches").visible);
            compare(findChild(card, "avoidanceSymbol").color, Theme.green);
        }

        function test_veganAndUnknownVerdicts() {
            const vegan = createTemporaryObject(cardComponent, host, { product: productWithCode("4006040008703") });
            compare(findChild(findChild(vegan, "statusRow"), "chipText").text, "Vegan");
            verify(findChild(vegan, "sourceChip_openFoodFacts"));
            compare(groupFindings(vegan, "reasons"), ["Marked as vegan"]);
            compare(groupFindings(vegan, "warnings"), null);

            const unknown = createTemporaryObject(cardComponent, host, { product: productWithCode("1405000000000") });
            compare(findChild(findChild(unknown, "statusRow"), "chipText").text, "Unknown");
            compare(findChild(findChild(unknown, "confidenceRow"), "chipText").color, Theme.gray);
            verify(findChild(unknown, "sourceChip_missingData"));
        }

        function test_avoidanceMatchesAndTheme() {
            const card = createTemporaryObject(cardComponent, host, { product: productWithCode("8001234567895") });
            ScreenServices.settings.setValue("avoidanceProfileAvoidAlcohol", true);
            tryVerify(() => findChild(card, "avoidanceRow_alcohol") !== null);
            const row = findChild(card, "avoidanceRow_alcohol");
            compare(findChild(row, "severitySymbol").name, "xmark.octagon.fill");
            compare(findChild(row, "evidenceLine").text, "Found: 1.8 g per 100 g");
            verify(!findChild(card, "noAvoidanceMatches").visible);
            compare(findChild(card, "avoidanceSymbol").color, Theme.orange);

            const background = findChild(card, "cardBackground");
            fuzzyCompare(background.color.a, 0.92, 0.005);
            ScreenServices.productViewModel.selectedColor = "White";
            fuzzyCompare(background.color.a, 0.96, 0.005);
        }
    }
}
