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

        IngredientInsightsView {
            x: 16
            width: 358
            productViewModel: ScreenServices.productViewModel
        }
    }

    TestCase {
        name: "IngredientInsightsView"
        when: windowShown

        function productWithCode(code) {
            const entries = ScreenServices.productViewModel.scannedProducts;
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].products && entries[i].products.code === code)
                    return entries[i].products;
            }
            return null;
        }

        function test_rowsKeepTheEngineOrderAndShowTheirSeverity() {
            const card = createTemporaryObject(cardComponent, host, { product: productWithCode("8001234567895") });
            waitForRendering(card);
            verify(!findChild(card, "noInsights").visible);
            // The card shows the first six insights: the codes and animal ingredients come before the cautions.
            const ids = ["additive_e120", "ingredient_eggs", "ingredient_gelatine", "ingredient_honey",
                "ingredient_mascarpone", "ingredient_milk"];
            let previousY = -1;
            for (const id of ids) {
                const row = findChild(card, "insightRow_" + id);
                verify(row, id);
                const y = row.mapToItem(card, 0, 0).y;
                verify(y > previousY, id);
                previousY = y;
            }
            const avoid = findChild(card, "insightRow_additive_e120");
            compare(findChild(avoid, "severitySymbol").name, "xmark.octagon.fill");
            compare(findChild(findChild(avoid, "severityChip"), "chipText").text, "Avoid");
            compare(findChild(avoid, "evidenceLine").text, "Evidence: E120");
            // The chip stays on the title's first line, right of it.
            const title = findChild(avoid, "insightTitle");
            const chip = findChild(avoid, "severityChip");
            verify(chip.mapToItem(avoid, 0, 0).x >= title.mapToItem(avoid, title.width, 0).x + 8);
        }

        function test_productWithoutFindingsShowsThePlaceholder() {
            const card = createTemporaryObject(cardComponent, host, { product: productWithCode("1405000000000") });
            waitForRendering(card);
            verify(findChild(card, "noInsights").visible);
            verify(!findChild(card, "insightRows").visible);
            compare(findChild(card, "emptyRowTitle").text, qsTrId("ingredient_insights_empty"));
            compare(findChild(card, "noInsights").width, card.width - 32);
        }
    }
}
