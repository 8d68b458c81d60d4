import QtQuick
import QtQuick.Controls.Basic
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

        BetterAlternativesView {
            x: 16
            width: 358
            productViewModel: ScreenServices.productViewModel
            settings: ScreenServices.settings
            lookupClient: ScreenServices.lookupClient
        }
    }

    Component {
        id: stackComponent

        StackView {
            property alias card: card

            anchors.fill: parent

            initialItem: Item {
                BetterAlternativesView {
                    id: card

                    x: 16
                    width: 358
                    productViewModel: ScreenServices.productViewModel
                    settings: ScreenServices.settings
                    lookupClient: ScreenServices.lookupClient
                }
            }
        }
    }

    SignalSpy {
        id: openSpy

        signalName: "alternativeOpened"
    }

    TestCase {
        name: "BetterAlternativesView"
        when: windowShown

        function productWithCode(code) {
            const entries = ScreenServices.productViewModel.scannedProducts;
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].products && entries[i].products.code === code)
                    return entries[i].products;
            }
            return null;
        }

        function cleanup() {
            openSpy.clear();
        }

        function test_alternativesShowNameChipsAndReasons() {
            // Cocoa powder with milk: the orange juice and the crisps share its categories and are vegan.
            const card = createTemporaryObject(cardComponent, host, { product: productWithCode("7622210288257") });
            verify(!findChild(card, "noAlternatives").visible);
            const best = findChild(card, "alternativeRow_0");
            verify(best);
            compare(findChild(best, "alternativeName").text, "LE PUR JUS Orange avec pulpe");
            compare(findChild(findChild(best, "statusChip"), "chipText").text, "Vegan");
            compare(findChild(findChild(best, "alertsChip"), "chipText").text, "No alerts");
            verify(findChild(findChild(best, "scoreChip"), "chipText").text.startsWith("Score "));
            // Five reasons earned, three shown.
            verify(findChild(best, "reason_recommendation_reason_same_category"));
            verify(findChild(best, "reason_recommendation_reason_vegan_verified"));
            verify(!findChild(best, "reason_recommendation_reason_lower_sugar"));
            // No stored picture and no client to fetch one with: the "photo" symbol.
            verify(findChild(best, "pictureMissing").visible);
            compare(findChild(card, "alternativeRow_1").row.name, "Chips barbecue");
            verify(!findChild(card, "alternativeRow_2"));
        }

        function test_noAlternativeShowsThePlaceholder() {
            const card = createTemporaryObject(cardComponent, host, { product: productWithCode("4006040008703") });
            verify(findChild(card, "noAlternatives").visible);
            verify(!findChild(card, "alternativeRow_0"));
        }

        function test_tapOutsideAStackViewRaisesTheSignal() {
            const card = createTemporaryObject(cardComponent, host, { product: productWithCode("7622210288257") });
            openSpy.target = card;
            waitForRendering(card);
            mouseClick(findChild(card, "alternativeRow_1"));
            compare(openSpy.count, 1);
            compare(openSpy.signalArguments[0][0].code, "3168930007432");
        }

        function test_tapPushesTheDetailScreenOfTheAlternative() {
            const stack = createTemporaryObject(stackComponent, host);
            stack.card.product = productWithCode("7622210288257");
            openSpy.target = stack.card;
            waitForRendering(stack);
            mouseClick(findChild(stack.card, "alternativeRow_0"));
            tryCompare(stack, "depth", 2);
            const detail = stack.currentItem;
            compare(detail.objectName, "productDetailView");
            compare(detail.product.code, "3123340003023");
            compare(detail.productViewModel, ScreenServices.productViewModel);
            compare(openSpy.count, 0);
        }
    }
}
