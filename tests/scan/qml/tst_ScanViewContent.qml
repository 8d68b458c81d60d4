import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Ostrel.Data
import Ostrel.Scan

// The scan tab's content over the fixture store: the empty state, lazily made cards newest first, taps and
// the cards' menu.
Item {
    id: host

    width: 390
    height: 844

    Component {
        id: contentComponent

        ScanViewContent {
            productViewModel: ScanServices.productViewModel
            settings: ScanServices.settings
            lookupClient: ScanServices.lookupClient
            width: 390
            // Short enough that the history does not fit, so cards below it are not made yet.
            height: 420
        }
    }

    Component {
        id: emptyComponent

        ScanViewContent {
            anchors.fill: parent
            productViewModel: null
        }
    }

    SignalSpy {
        id: activated

        signalName: "productActivated"
    }

    TestCase {
        name: "ScanViewContent"
        when: windowShown

        function open() {
            const view = createTemporaryObject(contentComponent, host);
            verify(view);
            waitForRendering(view);
            return view;
        }

        // The cards the list holds for its rows, top first. Not its content's children: a card the list has let
        // go of can stay among them, culled from drawing but with visible still true, at the place of the card
        // that replaced it (seen on a busy machine).
        function madeCards(view) {
            const list = findChild(view, "historyList");
            const result = [];
            for (let i = 0; i < list.count; ++i) {
                const card = list.itemAtIndex(i);
                if (card)
                    result.push(card);
            }
            return result;
        }

        function cardOf(view, code) {
            const list = findChild(view, "historyList");
            for (let i = 0; i < 50; ++i) {
                const card = madeCards(view).find(c => c.product && c.product.code === code);
                if (card)
                    return card;
                list.flick(0, -2000);
                wait(50);
            }
            return null;
        }

        function entriesWithProduct() {
            return ScanServices.productViewModel.scannedProducts.filter(e => e.products !== null);
        }

        function openMenu(view, card) {
            mouseClick(card, card.width / 2, card.height / 2, Qt.RightButton);
            const menu = findChild(view, "historyCardMenu");
            verify(menu);
            tryCompare(menu, "opened", true);
            return menu;
        }

        function test_emptyHistoryShowsTheInvitation() {
            const view = createTemporaryObject(emptyComponent, host);
            waitForRendering(view);
            verify(findChild(view, "emptyState").visible);
            verify(!findChild(view, "historyList").visible);
            compare(findChild(view, "emptyTitle").color, view.controller.textColor);
            verify(findChild(view, "emptyTitle").text.length > 0);
            verify(findChild(view, "emptySubtitle").text.length > 0);
        }

        function test_cardsAreNewestFirstAndMadeOnlyWhenInView() {
            const view = open();
            verify(!findChild(view, "emptyState").visible);
            verify(findChild(view, "shoppingListSection"));
            const list = findChild(view, "historyList");
            const entries = entriesWithProduct();
            compare(list.count, entries.length);
            const made = madeCards(view);
            verify(made.length > 0);
            verify(made.length < entries.length, "made " + made.length + " of " + entries.length);
            compare(made[0].entry, entries[entries.length - 1]);
            compare(made[1].entry, entries[entries.length - 2]);
            // The oldest entry gets its card once it scrolls into view.
            list.positionViewAtEnd();
            waitForRendering(view);
            const last = madeCards(view);
            compare(last[last.length - 1].entry, entries[0]);
        }

        function test_tappingACardOpensItsProduct() {
            const view = open();
            activated.target = view;
            activated.clear();
            const card = madeCards(view)[0];
            mouseClick(card, 30, card.height / 2);
            compare(activated.count, 1);
            compare(activated.signalArguments[0][0], card.product);
        }

        function test_menuTogglesTheBookmarkAndTheShoppingList() {
            const view = open();
            const card = madeCards(view)[0];
            const badge = findChild(card, "savedBadge");
            verify(!badge.visible);
            compare(findChild(view, "shoppingListCount").visible, true);
            compare(findChild(view, "shoppingListCountText").text, "0");
            verify(findChild(view, "shoppingListEmpty").visible);

            let menu = openMenu(view, card);
            const toggle = findChild(view, "toggleSavedItem");
            mouseClick(toggle);
            tryCompare(menu, "visible", false);
            tryCompare(badge, "visible", true);
            compare(findChild(view, "shoppingListCountText").text, "1");
            verify(!findChild(view, "shoppingListEmpty").visible);
            tryVerify(() => findChild(view, "shoppingListCard") !== null);
            compare(findChild(view, "shoppingListCard").product, card.product);

            // Tapping the shopping-list card opens the product too.
            activated.target = view;
            activated.clear();
            const shoppingCard = findChild(view, "shoppingListCard");
            waitForRendering(view);
            mouseClick(shoppingCard, 20, 20);
            compare(activated.count, 1);
            compare(activated.signalArguments[0][0], card.product);

            menu = openMenu(view, card);
            // The longer label of a saved product is never cut: the menu is as wide as its longest item.
            const remove = findChild(view, "toggleSavedItem");
            compare(remove.text, "Remove from shopping list");
            tryVerify(() => remove.width >= remove.implicitWidth, 1000,
                "item " + remove.width + " wide, its label needs " + remove.implicitWidth);
            verify(menu.x >= 0 && menu.x + menu.width <= view.width);
            mouseClick(remove);
            tryCompare(badge, "visible", false);
            compare(findChild(view, "shoppingListCountText").text, "0");
        }

        // Deleting a bookmarked card shrinks the shopping list above the history while the card fades out; once
        // the list settles, nothing of the card is left over the card that took its place.
        function test_deletingABookmarkedCardLeavesNoTrace() {
            const view = open();
            const list = findChild(view, "historyList");
            // The second card, so that a card stands before it and one follows it.
            const card = madeCards(view)[1];
            const entry = card.entry;
            const next = madeCards(view)[2];
            openMenu(view, card);
            mouseClick(findChild(view, "toggleSavedItem"));
            tryCompare(findChild(view, "shoppingListCountText"), "text", "1");
            tryVerify(() => findChild(view, "shoppingListCard") !== null);
            waitForRendering(view);
            const before = ScanServices.productViewModel.scannedProducts.length;
            const place = card.y;

            openMenu(view, card);
            mouseClick(findChild(view, "deleteItem"));
            tryCompare(ScanServices.productViewModel.scannedProducts, "length", before - 1);
            compare(findChild(view, "shoppingListCountText").text, "0");
            // The card that followed moves up into the deleted card's place.
            tryVerify(() => Math.abs(next.y - place) < 0.5, 10000, "the next card at " + next.y + ", not " + place);
            waitForRendering(view);
            // No card the user can see still shows the deleted entry: not one the list holds, nor one it let go of.
            const shown = Array.from(list.contentItem.children).filter(
                c => c.objectName === "historyCard" && c.visible && c.opacity > 0.01 && c.entry === entry);
            compare(shown.length, 0, "cards left showing the deleted entry, at " + shown.map(c => c.y).join(", "));
            // The bookmark outlives the entry; the next case starts without it.
            ScanServices.settings.remove(SettingsKeys.savedProductIdentifiers);
        }

        function test_menuDeletesExactlyThatEntry() {
            const view = open();
            const code = "7622210288257";
            const card = cardOf(view, code);
            verify(card, "no card for " + code);
            const entry = card.entry;
            const before = ScanServices.productViewModel.scannedProducts.length;
            openMenu(view, card);
            mouseClick(findChild(view, "deleteItem"));
            tryCompare(ScanServices.productViewModel.scannedProducts, "length", before - 1);
            verify(ScanServices.productViewModel.scannedProducts.indexOf(entry) < 0);
            const list = findChild(view, "historyList");
            compare(list.count, entriesWithProduct().length);
            tryVerify(() => madeCards(view).every(c => c.entry !== entry || c.opacity < 1));
        }
    }
}
