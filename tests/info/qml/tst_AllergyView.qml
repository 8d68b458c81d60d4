import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Ostrel.Data
import Ostrel.Info
import Ostrel.Product

// The allergen selection screen inside a stack, on fixture products, and the detail screen that follows its choice.
Item {
    id: host

    width: 390
    height: 844

    StackView {
        id: stack

        anchors.fill: parent
    }

    Component {
        id: allergyPage

        // The services the settings page hands its allergen sheet.
        AllergyView {
            productViewModel: ScreenServices.productViewModel
            settings: ScreenServices.settings
        }
    }

    Component {
        id: detailPage

        ProductDetailView {}
    }

    TestCase {
        name: "AllergyView"
        when: windowShown

        readonly property var keys: ["celery", "chicken_egg", "dairy_products", "fish_and_shellfish",
            "fruit_vegetables", "gluten", "lupine", "peanut", "sesame_seed", "soybean", "spices_herbs", "sulfite",
            "tree_nuts", "mollusks", "mustard", "crustaceans"]

        function productWithCode(code) {
            const entries = ScreenServices.productViewModel.scannedProducts;
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].products && entries[i].products.code === code)
                    return entries[i].products;
            }
            return null;
        }

        function push(component, properties) {
            tryCompare(stack, "busy", false);
            const page = stack.push(component, properties, StackView.Immediate);
            verify(page);
            waitForRendering(page);
            return page;
        }

        function openAllergies(code) {
            stack.clear(StackView.Immediate);
            return push(allergyPage, { product: productWithCode(code) });
        }

        // A card once its entrance has finished, so a tap lands where the card is drawn.
        function shownCard(view, key) {
            const card = findChild(view, "allergenCard_" + key);
            verify(card, key);
            tryCompare(view.controller, "showingRows", true);
            tryVerify(() => card.opacity > 0.99, 5000, key);
            return card;
        }

        function stored() {
            return ScreenServices.settings.value(SettingsKeys.selectedAllergies, []);
        }

        function init() {
            ScreenServices.settings.remove(SettingsKeys.selectedAllergies);
        }

        function cleanup() {
            stack.clear(StackView.Immediate);
            ScreenServices.settings.remove(SettingsKeys.selectedAllergies);
        }

        function test_everyGroupHasACard() {
            const view = openAllergies("8001234567895");
            for (const key of keys) {
                const card = findChild(view, "allergenCard_" + key);
                verify(card, key);
                verify(card.visible, key);
                verify(!card.selected, key);
                compare(findChild(card, "allergenTitle_" + key).text.length > 0, true, key);
            }
            compare(findChild(view, "allergenTitle_mustard").text, "Mustard");
        }

        function test_tapsToggleAndStore_data() {
            return [
                { tag: "card", target: "allergenCard_gluten" },
                { tag: "switch", target: "allergenSwitch_gluten" },
            ];
        }

        function test_tapsToggleAndStore(data) {
            const view = openAllergies("8001234567895");
            const card = shownCard(view, "gluten");
            const target = data.target === card.objectName ? card : findChild(card, data.target);

            mouseClick(target);
            compare(stored(), ["gluten"]);
            verify(card.selected);
            verify(findChild(card, "allergenSwitch_gluten").checked);
            verify(findChild(card, "allergenFinding_gluten").visible);
            compare(findChild(card, "allergenFindingText_gluten").text, "Found in ingredients: wheat");

            mouseClick(target);
            compare(stored(), []);
            verify(!card.selected);
            verify(!findChild(card, "allergenSwitch_gluten").checked);
            verify(!findChild(card, "allergenFinding_gluten").visible);
        }

        function test_detailScreenShowsANewChoice() {
            const detailProduct = productWithCode("8001234567895");
            let detail = push(detailPage, { product: detailProduct });
            tryVerify(() => findChild(detail, "allergyRow_Eggs") === null);

            // Chosen in the sheet settings opens, on an empty product: nothing is found there.
            stack.clear(StackView.Immediate);
            const view = push(allergyPage, { product: null });
            mouseClick(shownCard(view, "chicken_egg"));
            compare(stored(), ["chicken_egg"]);
            verify(!findChild(view, "allergenCard_chicken_egg").detected);

            detail = push(detailPage, { product: detailProduct });
            tryVerify(() => {
                const row = findChild(detail, "allergyRow_Eggs");
                return row !== null && row.visible;
            });
            verify(findChild(detail, "allergyBlock").visible);
        }
    }
}
