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

        ResultView {
            x: 16
            width: 358
            productViewModel: ScreenServices.productViewModel
        }
    }

    TestCase {
        name: "ResultView"
        when: windowShown

        function productWithCode(code) {
            const entries = ScreenServices.productViewModel.scannedProducts;
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].products && entries[i].products.code === code)
                    return entries[i].products;
            }
            return null;
        }

        function shownFindings(card) {
            const findings = [];
            for (let i = 0; ; ++i) {
                const row = findChild(card, "findingRow_" + i);
                if (!row)
                    return findings;
                findings.push(findChild(row, "finding").text);
            }
        }

        function visibleDividers(card) {
            let count = 0;
            for (let i = 0; ; ++i) {
                const row = findChild(card, "findingRow_" + i);
                if (!row)
                    return count;
                if (findChild(row, "findingDivider").visible)
                    ++count;
            }
        }

        function test_nonVeganProductListsItsReasonsAndWarnings() {
            const card = createTemporaryObject(cardComponent, host, { product: productWithCode("8001234567895") });
            verify(card);
            waitForRendering(card);
            compare(findChild(card, "verdictTitle").text, qsTrId("non_vegan_prod"));
            compare(findChild(card, "verdictTitle").color, Theme.red);
            compare(findChild(card, "verdictSymbol").name, "xmark.circle.fill");
            verify(findChild(card, "findingsBlock").visible);
            // Reasons and warnings in one list, ordered without regard to case.
            compare(shownFindings(card), ["E120", "E322", "E471", "eggs", "gelatine", "honey", "mascarpone", "milk", "wine"]);
            compare(visibleDividers(card), 8);
            // 1.8 g alcohol per 100 g.
            compare(findChild(card, "alcoholText").text, "Contains alcohol");
            compare(findChild(card, "alcoholHeader").symbolColor, Theme.orange);
            // The card is as tall as its content: the alcohol text ends inside it.
            const alcohol = findChild(card, "alcoholText");
            verify(alcohol.mapToItem(card, 0, alcohol.height).y <= card.height - 18);
        }

        function test_veganProductIsGreen() {
            const card = createTemporaryObject(cardComponent, host, { product: productWithCode("4006040008703") });
            compare(card.controller.status, "vegan");
            compare(findChild(card, "verdictSymbol").name, "checkmark.circle.fill");
            compare(findChild(card, "verdictSymbol").color, Theme.green);
            compare(findChild(card, "verdictDescription").text, qsTrId("vegan_desc"));
            compare(findChild(card, "alcoholText").text, "No alcohol");
        }

        function test_productWithoutDataShowsNoFindings() {
            const card = createTemporaryObject(cardComponent, host, { product: productWithCode("1405000000000") });
            compare(card.controller.status, "unknown");
            compare(findChild(card, "verdictTitle").text, "No information");
            verify(!findChild(card, "findingsBlock").visible);
            verify(findChild(card, "alcoholText").visible);
        }
    }
}
