import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Ostrel.App
import Ostrel.Data

// The settings tab on the fixture services: its rows write their keys, the swatches the theme, the allergen
// sheet opens and closes, and the feedback rows hand their mails to the recording URL opener.
Item {
    id: host

    width: 390
    height: 844

    readonly property var avoidanceKeys: ["avoidanceProfileAvoidAlcohol", "avoidanceProfileAvoidPalmOil",
        "avoidanceProfileAvoidSourceUncertainAdditives", "avoidanceProfileStrictAnimalRennet",
        "avoidanceProfileAvoidGMO", "avoidanceProfileAvoidHighSugar", "avoidanceProfileAvoidHighFat"]

    Component {
        id: settingsPage

        SettingsView {
            anchors.fill: parent
            supportEmail: "support@ostrel.example"
            developerName: "Ada & Co"
            iconCreditSite: "lucide.dev"
        }
    }

    TestCase {
        id: test

        name: "SettingsView"
        when: windowShown

        property SettingsView view

        function child(name) {
            const item = findChild(test.view, name);
            verify(item, name);
            return item;
        }

        // Scrolls the form so the item shows, and waits for it to be drawn there.
        function reveal(item) {
            const scroll = child("settingsScroll");
            const y = item.mapToItem(scroll.contentItem, 0, 0).y;
            scroll.contentY = Math.max(0, Math.min(y - 100, scroll.contentHeight - scroll.height));
            waitForRendering(test.view);
            return item;
        }

        function tap(name) {
            const item = reveal(child(name));
            mouseClick(item);
            return item;
        }

        function init() {
            for (const key of host.avoidanceKeys)
                AppServices.settings.remove(key);
            AppServices.settings.remove(SettingsKeys.selectedAllergies);
            AppServices.productViewModel.selectedColor = "Black";
            test.view = createTemporaryObject(settingsPage, host);
            verify(test.view);
            waitForRendering(test.view);
        }

        function test_aboutRowsShowTheirValuesAsTheyAre() {
            const rows = { aboutProduct: "Ostrel", aboutCompatibility: "Linux", aboutDeveloper: "Ada & Co",
                aboutIcons: "lucide.dev", aboutVersion: test.view.controller.version };
            for (const name in rows) {
                const value = findChild(child(name), "infoRowValue");
                compare(value.text, rows[name], name);
                compare(value.textFormat, Text.PlainText, name);
            }
            compare(findChild(child("aboutProduct"), "infoRowLabel").text, "Product");
            compare(child("settingsTitle").text, "Settings");
        }

        // In the narrowest window every about value is shown whole, beside its label or under it, never over it.
        function test_aboutValuesAreWholeInANarrowWindow_data() {
            return [
                { tag: "phone", width: 390, developer: "The Ostrel developers" },
                { tag: "narrowest", width: 320, developer: "The Ostrel developers" },
                { tag: "long name", width: 320, developer: "The Ostrel developers and their many friends" },
            ];
        }
        function test_aboutValuesAreWholeInANarrowWindow(data) {
            test.view.width = data.width;
            test.view.developerName = data.developer;
            waitForRendering(test.view);
            for (const name of ["aboutProduct", "aboutCompatibility", "aboutDeveloper", "aboutIcons",
                                "aboutVersion"]) {
                const row = child(name);
                const label = findChild(row, "infoRowLabel");
                const value = findChild(row, "infoRowValue");
                const info = value.parent;
                verify(value.contentWidth <= value.width + 0.5, name + ": " + value.contentWidth + " > " + value.width);
                verify(value.x >= 0 && value.x + value.width <= info.width + 0.5, name);
                verify(value.x >= label.x + label.width || value.y >= label.y + label.height, name + " over its label");
                verify(value.y + value.contentHeight <= info.height + 0.5, name + " below its row");
                verify(info.y + info.height <= row.height, name);
            }
            compare(findChild(child("aboutDeveloper"), "infoRowValue").text, data.developer);
        }

        function test_switchesWriteTheirKeysAndFollowTheStore() {
            for (const key of host.avoidanceKeys) {
                const toggle = child("avoidanceSwitch_" + key);
                compare(toggle.checked, false, key);
                tap("avoidanceSwitch_" + key);
                compare(AppServices.settings.value(key, false), true, key);
                compare(toggle.checked, true, key);
                mouseClick(toggle);
                compare(AppServices.settings.value(key, true), false, key);
                compare(toggle.checked, false, key);
            }
            // Written elsewhere: the switch redraws.
            AppServices.settings.setValue("avoidanceProfileAvoidGMO", true);
            compare(child("avoidanceSwitch_avoidanceProfileAvoidGMO").checked, true);
            AppServices.settings.remove("avoidanceProfileAvoidGMO");
            compare(child("avoidanceSwitch_avoidanceProfileAvoidGMO").checked, false);
        }

        function test_swatchesChooseTheThemeAndMarkIt() {
            const themes = ["White", "Blue", "Purple", "Yellow", "Black"];
            for (const chosen of themes) {
                tap("swatch_" + chosen);
                compare(AppServices.productViewModel.selectedColor, chosen);
                let marked = 0;
                for (const theme of themes) {
                    const mark = findChild(child("swatch_" + theme), "swatchCheckmark");
                    if (mark.visible) {
                        ++marked;
                        compare(theme, chosen);
                        compare(Qt.colorEqual(mark.color, theme === "Black" ? "white" : "black"), true, theme);
                    }
                }
                compare(marked, 1, chosen);
            }
        }

        function test_iconsRowShowsTheCreditsUntilDismissed() {
            const popover = findChild(test.view, "iconsPopover");
            verify(popover);
            compare(popover.visible, false);
            tap("aboutIcons");
            tryCompare(popover, "opened", true);
            compare(test.view.controller.showingPopover, true);
            const title = findChild(popover.contentItem, "iconsAttributionTitle");
            compare(title.text, "Icons");
            verify(findChild(popover.contentItem, "iconsAttributionWine").text.length > 0);
            keyClick(Qt.Key_Escape);
            tryCompare(popover, "visible", false);
            compare(test.view.controller.showingPopover, false);
        }

        function test_allergenSheetOpensTheChoiceAndOnlyCloses() {
            const sheet = findChild(test.view, "allergySheet");
            verify(sheet);
            compare(sheet.visible, false);
            compare(sheet.contentObject, null); // made when first opened

            for (const button of ["allergySheetCancel", "allergySheetDone"]) {
                tap("setupAllergensRow");
                tryCompare(sheet, "opened", true);
                const allergies = findChild(sheet.contentObject, "allergyView");
                verify(allergies);
                compare(allergies.product, test.view.controller.allergyProduct);
                const pick = button === "allergySheetCancel" ? "celery" : "chicken_egg";
                const card = findChild(allergies, "allergenCard_" + pick);
                verify(card, pick);
                tryCompare(allergies.controller, "showingRows", true);
                tryVerify(() => card.opacity > 0.99, 5000);
                const chosen = AppServices.settings.value(SettingsKeys.selectedAllergies, []).length;
                mouseClick(card);
                compare(AppServices.settings.value(SettingsKeys.selectedAllergies, []).length, chosen + 1);
                compare(Object.keys(AppServices.productViewModel.detectedAllergies).length, 0);

                mouseClick(findChild(sheet.contentObject, button));
                compare(test.view.controller.showingAllergyView, false);
                tryCompare(sheet, "visible", false);
            }
            // Both choices were kept, whichever button closed the sheet.
            compare(AppServices.settings.value(SettingsKeys.selectedAllergies, []).length, 2);
        }

        function test_feedbackRowsOpenMails() {
            const opener = AppServices.urlOpener;
            const before = opener.opened.length;
            tap("reportBugRow");
            tap("giveFeedbackRow");
            compare(opener.opened.length, before + 2);
            // Decoded, as the mail program reads them (the exact links are checked in C++).
            const bug = decodeURIComponent(opener.opened[before].toString());
            const feedback = decodeURIComponent(opener.opened[before + 1].toString());
            verify(bug.startsWith("mailto:support@ostrel.example?subject=Ostrel bug report&body=Please describe"), bug);
            verify(bug.indexOf("\nSystem: Linux\n") > 0, bug);
            verify(feedback.startsWith("mailto:support@ostrel.example?subject=Ostrel feedback&body=We would"), feedback);
        }
    }
}
