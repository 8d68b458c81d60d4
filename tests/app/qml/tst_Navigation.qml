import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Ostrel.App
import Ostrel.AppTest
import Ostrel.Data
import Ostrel.Platform

Item {
    id: host

    width: 390
    height: 844

    Component {
        id: navigationComponent

        Navigation {
            anchors.fill: parent
        }
    }

    Component {
        id: navigationWithoutHistory

        Navigation {
            anchors.fill: parent
            productViewModel: AppTest.emptyHistory
        }
    }

    Component {
        id: pushedPage

        Item {
            objectName: "pushed"
        }
    }

    WhatsNewController {
        id: whatsNewRelease
    }

    TestCase {
        name: "Navigation"
        when: windowShown

        readonly property var tabs: [
            { key: "home", symbol: "house" },
            { key: "scan", symbol: "camera" },
            { key: "compare", symbol: "arrow.left.arrow.right" },
            { key: "ingredient_scan", symbol: "text.viewfinder" },
            { key: "settings", symbol: "gearshape" },
        ]

        // This release's news was seen, so the sheet stays away while the tabs are tried.
        function init() {
            ScreenServices.settings.setValue(SettingsKeys.lastSeenWhatsNewReleaseId, whatsNewRelease.releaseId);
        }

        function find(root, name) {
            let found = findChild(root, name);
            verify(found, name);
            return found;
        }

        function test_fiveTabsInOrderOpeningOnHome() {
            let navigation = createTemporaryObject(navigationComponent, host);
            compare(navigation.selectedTab, 0);
            let bar = find(navigation, "tabBar");
            compare(bar.count, tabs.length);
            for (let i = 0; i < tabs.length; ++i) {
                let button = bar.itemAt(i);
                compare(button.objectName, "tab_" + tabs[i].key);
                compare(button.symbol, tabs[i].symbol);
                compare(button.text, qsTrId(tabs[i].key));
                verify(find(navigation, "tab_" + tabs[i].key + "_icon").known, tabs[i].symbol);
            }
            verify(find(navigation, "page_home").visible);
        }

        function test_tappingATabShowsItsPageAndTintsIt_data() {
            return tabs.map((tab, index) => ({ tag: tab.key, index: index }));
        }

        function test_tappingATabShowsItsPageAndTintsIt(data) {
            let navigation = createTemporaryObject(navigationComponent, host);
            let button = find(navigation, "tab_" + tabs[data.index].key);
            mouseClick(button);
            compare(navigation.selectedTab, data.index);
            compare(find(navigation, "tabPages").currentIndex, data.index);
            for (let i = 0; i < tabs.length; ++i) {
                let key = tabs[i].key;
                // A tab never chosen has no page yet; home, the first, has one from the start.
                let page = findChild(navigation, "page_" + key);
                if (i === data.index)
                    verify(page && page.visible, key);
                else
                    verify(i === 0 ? page && !page.visible : !page, key);
                let expected = i === data.index ? "#0000ff" : "#000000";
                verify(Qt.colorEqual(find(navigation, "tab_" + key + "_title").color, expected), key);
                verify(Qt.colorEqual(find(navigation, "tab_" + key + "_icon").color, expected), key);
            }
        }

        function test_otherScreensSelectTabsThroughTheBinding() {
            let navigation = createTemporaryObject(navigationComponent, host);
            navigation.selectedTab = 3;
            compare(find(navigation, "tabBar").currentIndex, 3);
            verify(find(navigation, "page_ingredient_scan").visible);
            mouseClick(find(navigation, "tab_home"));
            navigation.selectedTab = 1;
            compare(find(navigation, "tabBar").currentIndex, 1);
            verify(find(navigation, "tab_scan").checked);
        }

        // The compare tab's invitation to a first scan shows the scan tab each time, however the user came back.
        function test_theCompareTabsInvitationShowsTheScanTabEveryTime() {
            let navigation = createTemporaryObject(navigationWithoutHistory, host);
            mouseClick(find(navigation, "tab_compare"));
            let compareTab = find(navigation, "page_compare");
            let button = find(compareTab, "scanGetStartedButton");
            for (let press = 1; press <= 3; ++press) {
                tryVerify(() => compareTab.visible && button.visible, 3000, "the invitation, press " + press);
                mouseClick(button);
                compare(navigation.selectedTab, 1, "press " + press);
                verify(find(navigation, "page_scan").visible, "press " + press);
                verify(find(navigation, "tab_scan").checked, "press " + press);
                // With nothing scanned yet the scan tab opens its scanner over the window; the user closes it.
                let scanTab = find(navigation, "page_scan");
                tryVerify(() => scanTab.controller.showingScanner, 3000, "press " + press);
                scanTab.controller.closeScanner();
                tryCompare(find(scanTab, "scannerPopup"), "visible", false);
                // Back to the compare tab: by the tab bar, then by another screen's selection.
                if (press === 1)
                    mouseClick(find(navigation, "tab_compare"));
                else
                    navigation.selectedTab = 2;
            }
        }

        function test_eachTabKeepsItsScreensWhileAnotherIsShown() {
            let navigation = createTemporaryObject(navigationComponent, host);
            let homeStack = find(navigation, "stack_home");
            homeStack.push(pushedPage, {}, StackView.Immediate);
            compare(homeStack.depth, 2);
            mouseClick(find(navigation, "tab_settings"));
            mouseClick(find(navigation, "tab_home"));
            compare(homeStack.depth, 2);
            compare(homeStack.currentItem.objectName, "pushed");
        }

        function test_aNewReleaseShowsItsNewsOnceAndTheButtonRecordsThem() {
            ScreenServices.settings.remove(SettingsKeys.lastSeenWhatsNewReleaseId);
            ScreenServices.settings.remove(SettingsKeys.hasSeenReportFeatureIntro);
            let navigation = createTemporaryObject(navigationComponent, host);
            let sheet = find(navigation, "whatsNewSheet");
            // Not at once: 0.6 s after the tabs come into view.
            verify(!sheet.opened);
            tryVerify(() => sheet.opened, 3000);
            // The fixture's build has no report chat: the card about reports is left out.
            compare(find(sheet.contentItem, "whatsNewFeatures").count, 6);
            verify(find(sheet.contentItem, "whatsNewFeature_whats_new_feature_verdict_title"));
            compare(findChild(sheet.contentItem, "whatsNewFeature_whats_new_feature_reports_title"), null);
            let gotIt = find(sheet.contentItem, "whatsNewGotIt");
            mouseClick(gotIt);
            tryVerify(() => !sheet.visible, 3000);
            compare(ScreenServices.settings.value(SettingsKeys.lastSeenWhatsNewReleaseId), navigation.whatsNew.releaseId);
            // Nor did it introduce reports, which the detail screen will do once the build has a report chat.
            verify(!ScreenServices.settings.value(SettingsKeys.hasSeenReportFeatureIntro));

            // The same release again: the sheet stays away, also when the delayed step that would show it runs.
            let again = createTemporaryObject(navigationComponent, host);
            again.whatsNew.presentIfNeeded();
            verify(!again.whatsNew.showWhatsNewUpdate);
            verify(!find(again, "whatsNewSheet").visible);
        }

        function test_barSitsOnALightTranslucentBackground() {
            let navigation = createTemporaryObject(navigationComponent, host);
            let bar = find(navigation, "tabBar");
            compare(bar.background.material, BlurBackground.Light);
            compare(bar.y + bar.height, navigation.height);
        }

        // In a wide window every tab keeps its content one reading width wide, centred: the home cards, the
        // history's cards, the two columns of the compare grid and the settings rows.
        function test_contentKeepsOneReadingWidthInAWideWindow_data() {
            return [
                { tag: "home", index: 0, item: "homeTitle", columns: 1 },
                { tag: "scan", index: 1, item: "historyCardFrame", columns: 1 },
                { tag: "compare", index: 2, item: "productTile_0", columns: 2 },
                { tag: "settings", index: 4, item: "settingsTitle", columns: 1 },
            ];
        }
        function test_contentKeepsOneReadingWidthInAWideWindow(data) {
            let navigation = createTemporaryObject(navigationComponent, wideWindow);
            navigation.selectedTab = data.index;
            let page = find(navigation, "page_" + data.tag);
            tryVerify(() => findChild(page, data.item) !== null && findChild(page, data.item).width > 0, 5000);
            waitForRendering(navigation);
            let item = find(page, data.item);
            fuzzyCompare(item.width * data.columns, Theme.readingWidth, 1);
            if (data.columns === 1) {
                let left = item.mapToItem(navigation, 0, 0).x;
                fuzzyCompare(left, (navigation.width - item.width) / 2, 2);
            }
        }

        // In the narrowest window every title fits its tab with a gap to its neighbours, shrunk or cut.
        function test_titlesKeepApartInTheNarrowestWindow() {
            let navigation = createTemporaryObject(navigationComponent, narrowWindow);
            let bar = find(navigation, "tabBar");
            // The bar shares its width out once its buttons have measured their titles.
            tryVerify(() => bar.itemAt(tabs.length - 1).mapToItem(bar, 0, 0).x + bar.itemAt(tabs.length - 1).width
                      <= bar.width + 0.5 && bar.itemAt(0).mapToItem(bar, 0, 0).x >= -0.5);
            waitForRendering(navigation);
            let previousRight = -Infinity;
            for (let i = 0; i < tabs.length; ++i) {
                let title = find(navigation, "tab_" + tabs[i].key + "_title");
                let left = title.mapToItem(bar, 0, 0).x;
                verify(title.contentWidth <= title.width + 0.5, tabs[i].key + " drawn within its width");
                verify(left - previousRight >= 2, tabs[i].key + " " + (left - previousRight) + " from its neighbour");
                previousRight = left + title.width;
            }
        }
    }

    Item {
        id: wideWindow

        width: 1400
        height: 900
    }

    Item {
        id: narrowWindow

        width: 320
        height: 480
    }
}
