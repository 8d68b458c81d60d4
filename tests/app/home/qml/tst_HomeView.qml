import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Ostrel.App
import Ostrel.Data
import Ostrel.Platform

// The home screen over the fixture history, shown and hidden as the tab view does, and its ring alone.
Item {
    id: host

    width: 390
    height: 844

    Component {
        id: homeComponent

        HomeView {
            anchors.fill: parent
        }
    }

    Component {
        id: ringComponent

        RingProgressView {
            size: 100
            lineWidth: 10
            duration: 0.3
        }
    }

    TestCase {
        name: "HomeView"
        when: windowShown

        function find(root, name) {
            const found = findChild(root, name);
            verify(found, name);
            return found;
        }

        function runCount() {
            return ScreenServices.settings.value(SettingsKeys.runCount, 0);
        }

        function open(shown) {
            const home = createTemporaryObject(homeComponent, host, { shown: shown });
            verify(home);
            return home;
        }

        function cleanup() {
            ScreenServices.settings.remove(SettingsKeys.runCount);
            ScreenServices.productViewModel.selectedColor = "Black";
        }

        function test_eachShowingIsOneVisit() {
            ScreenServices.settings.setValue(SettingsKeys.runCount, 3);
            const home = open(false);
            compare(runCount(), 3, "made hidden: no visit");
            home.shown = true;
            compare(runCount(), 4);
            home.shown = true;
            compare(runCount(), 4, "still shown: the same visit");
            home.shown = false;
            home.shown = true;
            compare(runCount(), 5);

            const shownAtOnce = open(true);
            compare(runCount(), 6, "made while shown: a visit");
        }

        function test_tenthVisitAsksForAReview() {
            const requests = AppServices.reviewRequester.count;
            ScreenServices.settings.setValue(SettingsKeys.runCount, 8);
            const home = open(true);
            compare(AppServices.reviewRequester.count, requests);
            home.shown = false;
            home.shown = true;
            compare(AppServices.reviewRequester.count, requests + 1);
            compare(runCount(), 0);
        }

        function test_cardsShowTheSharesOfTheHistory() {
            const home = open(true);
            const controller = home.controller;
            tryCompare(controller, "sharesPending", false);
            // The fixture history holds vegan and non-vegan products, so neither ring is empty or full.
            verify(controller.nonVeganPercent > 0 && controller.nonVeganPercent < 100, controller.nonVeganPercent);
            verify(controller.veganPercent > 0 && controller.veganPercent < 100, controller.veganPercent);

            const cards = [
                { card: find(home, "nonVeganCard"), title: qsTrId("non_vegan"), percent: controller.nonVeganPercent },
                { card: find(home, "veganCard"), title: qsTrId("vegan"), percent: controller.veganPercent },
            ];
            for (const expected of cards) {
                compare(find(expected.card, "ringCardTitle").text, expected.title);
                compare(find(expected.card, "ringCardPercent").text, expected.percent + "%");
                compare(find(expected.card, "ringPercent").text, String(expected.percent));
            }
            compare(find(cards[0].card, "ringCardRing").progress, controller.nonVeganShare);
            compare(find(cards[1].card, "ringCardRing").progress, controller.veganShare);
        }

        function test_factOfTheDayIsDrawnAnewOnEveryVisit() {
            const home = open(true);
            const fact = find(home, "factText");
            verify(home.controller.facts.indexOf(fact.text) >= 0, fact.text);
            compare(find(home, "factHeading").text, qsTrId("food_fact_day"));
            const spy = createTemporaryObject(signalSpyComponent, host,
                { target: home.controller, signalName: "randomFactChanged" });
            home.shown = false;
            home.shown = true;
            compare(spy.count, 1);
            verify(home.controller.facts.indexOf(fact.text) >= 0, fact.text);
        }

        function test_textColourAndCardBlurFollowTheTheme() {
            const home = open(true);
            const title = find(home, "homeTitle");
            const ringBlur = find(find(home, "nonVeganCard"), "ringCardBlur");
            const factBlur = find(home, "factCardBlur");
            // Under white text the thinner veil stands in for the light blur.
            const rows = [
                { theme: "White", text: "#000000", ring: BlurBackground.Dark, fact: BlurBackground.Light },
                { theme: "Blue", text: "#000000", ring: BlurBackground.Light, fact: BlurBackground.Light },
                { theme: "Purple", text: "#000000", ring: BlurBackground.Light, fact: BlurBackground.Light },
                { theme: "Yellow", text: "#000000", ring: BlurBackground.Light, fact: BlurBackground.Light },
                { theme: "Black", text: "#ffffff", ring: BlurBackground.UltraThin, fact: BlurBackground.UltraThin },
            ];
            for (const row of rows) {
                ScreenServices.productViewModel.selectedColor = row.theme;
                compare(String(title.color), row.text, row.theme);
                compare(String(find(home, "factText").color), row.text, row.theme);
                compare(String(find(find(home, "veganCard"), "ringPercent").color), row.text, row.theme);
                compare(ringBlur.effect, row.ring, row.theme);
                compare(factBlur.effect, row.fact, row.theme);
            }
        }

        function test_mapButtonOpensTheMapSheetAndItsBackButtonClosesIt() {
            const home = open(true);
            const sheet = home.mapSheet;
            verify(!sheet.opened);
            compare(sheet.contentObject, null, "the map is made on first opening");
            mouseClick(find(home, "homeMapButton"));
            tryCompare(sheet, "opened", true);
            verify(home.controller.showingMap);
            verify(sheet.contentObject);
            const map = sheet.contentObject.map;
            compare(map.objectName, "homeMapView");
            mouseClick(find(map, "backButton"));
            tryCompare(sheet, "visible", false);
            verify(!home.controller.showingMap);

            // Escape closes it too, and the button opens it again.
            mouseClick(find(home, "homeMapButton"));
            tryCompare(sheet, "opened", true);
            keyClick(Qt.Key_Escape);
            tryCompare(sheet, "visible", false);
            verify(!home.controller.showingMap);
            mouseClick(find(home, "homeMapButton"));
            tryCompare(sheet, "opened", true);
            sheet.close();
            tryCompare(sheet, "visible", false);
        }

        function test_ringLabelShowsTheValueAtOnceAndTheArcFollows() {
            const ring = createTemporaryObject(ringComponent, host);
            const arc = find(ring, "ringArc");
            const label = find(ring, "ringPercent");
            compare(label.text, "0");
            compare(find(ring, "ringPercentSign").text, "%");
            verify(!arc.visible, "no arc at 0");

            ring.progress = 0.42;
            compare(label.text, "42");
            compare(ring.animatedProgress, 0.42);
            fuzzyCompare(ring.arcRotation, 61.2, 1e-9);
            verify(ring.drawnProgress < 0.42, "the arc moves over the animation");
            // Until the end: tryCompare takes a value within 1e-5 for the target, which a frame just before the
            // end can show on a busy machine, when the arc is still a few thousandths of a degree short.
            tryVerify(() => ring.drawnProgress === 0.42, 5000, "the arc reaches the value");
            fuzzyCompare(arc.rotation, 61.2, 1e-9);
            fuzzyCompare(arc.sweep, 151.2, 1e-9);
            verify(arc.visible);

            // The caller's whole percentage, from the counts, where the value times 100 falls short.
            ring.percent = 58;
            ring.progress = 29 / 50;
            compare(label.text, "58");

            ring.progress = 1;
            ring.percent = 100;
            compare(label.text, "100");
            tryVerify(() => ring.drawnProgress === 1, 5000, "the arc closes");
            fuzzyCompare(arc.rotation, 270, 1e-9);

            ring.progress = 0;
            ring.percent = 0;
            compare(label.text, "0");
            tryCompare(arc, "visible", false);
        }

        function test_ringDefaultPercentIsTheValueCut() {
            const ring = createTemporaryObject(ringComponent, host);
            ring.progress = 2 / 3;
            compare(find(ring, "ringPercent").text, "66");
        }

        property Component signalSpyComponent: SignalSpy {}
    }
}
