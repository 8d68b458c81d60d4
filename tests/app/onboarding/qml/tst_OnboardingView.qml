import QtQuick
import QtTest
import Qt.labs.lottieqt
import Ostrel.App
import Ostrel.Data
import Ostrel.Platform

// The onboarding screen in a window of phone proportions, on the fixture services' settings.
Item {
    id: host

    width: 390
    height: 844

    Component {
        id: onboardingComponent

        OnboardingView {
            anchors.fill: parent
        }
    }

    Component {
        id: pageComponent

        OnboardingInfoView {
            width: 390
            height: 600
        }
    }

    Component {
        id: standInComponent

        LocalAnimationView {
            width: 240
            height: 200
            assetName: "no such animation"
        }
    }

    Item {
        id: smallestWindow

        width: 320
        height: 480
    }

    // What the smallest window leaves the onboarding under the store's notice.
    Item {
        id: underNotice

        width: 320
        height: 300
    }

    TestCase {
        name: "OnboardingView"
        when: windowShown

        readonly property string completedKey: SettingsKeys.hasCompletedOnboarding

        function find(root, name) {
            const found = findChild(root, name);
            verify(found, name);
            return found;
        }

        function open() {
            const view = createTemporaryObject(onboardingComponent, host);
            verify(view);
            waitForRendering(view);
            return view;
        }

        function page(view, index) {
            return find(view, "onboardingPage_" + index);
        }

        // The page's card, title and text once its entrance has played.
        function waitShown(pageView) {
            tryVerify(() => find(pageView, "onboardingCard").opacity > 0.99, 3000, "card");
            tryVerify(() => find(pageView, "onboardingTitle").opacity > 0.99, 3000, "title");
            tryVerify(() => find(pageView, "onboardingContent").opacity > 0.99, 3000, "content");
        }

        function waitHidden(pageView) {
            tryVerify(() => find(pageView, "onboardingCard").opacity < 0.01, 3000, "card");
            tryVerify(() => find(pageView, "onboardingTitle").opacity < 0.01, 3000, "title");
            tryVerify(() => find(pageView, "onboardingContent").opacity < 0.01, 3000, "content");
        }

        // The pager has come to rest on page index.
        function waitOnPage(view, index) {
            const pager = find(view, "onboardingPager");
            tryCompare(view.controller, "currentPageIndex", index);
            tryVerify(() => Math.abs(pager.position - index) < 0.001, 3000, "pager at " + index);
        }

        // A drag across the pager; a slow one (a long pause between moves) is no fling.
        function swipe(view, pixels, slow) {
            const pager = find(view, "onboardingPager");
            mouseDrag(pager, pager.width / 2, pager.height / 2, pixels, 0, Qt.LeftButton, Qt.NoModifier,
                slow ? 300 : 20);
        }

        function init() {
            ScreenServices.settings.remove(completedKey);
        }

        function test_firstPageComesInWithItsAnimation() {
            const view = open();
            compare(view.controller.pageCount, 3);
            const first = page(view, 0);
            waitShown(first);
            compare(find(first, "onboardingTitle").text, qsTrId("onboarding_1_title"));
            compare(find(first, "onboardingContent").text, qsTrId("onboarding_1_content"));
            // Our animation plays, it does not fall back to the still picture.
            const animation = find(first, "onboardingAnimation");
            compare(animation.resolver.shown, LocalAnimationResolver.Animation);
            tryCompare(find(animation, "localAnimationPlayer"), "status", LottieAnimation.Ready);
            // Three dots, the first one wide.
            tryCompare(find(view, "pageDot_0"), "width", 24);
            compare(find(view, "pageDot_1").width, 8);
            verify(find(view, "onboardingSkipButton").visible);
            compare(find(view, "onboardingNextLabel").text, qsTrId("next"));
            compare(find(view, "onboardingNextSymbol").name, "arrow.right");
            // The buttons' keys have English texts.
            for (const key of ["skip", "next", "finish_btn"])
                verify(qsTrId(key) !== key, key);
        }

        function test_everyAnimationPlays_data() {
            return [{ tag: "1", index: 0 }, { tag: "2", index: 1 }, { tag: "3", index: 2 }];
        }

        function test_everyAnimationPlays(data) {
            const view = open();
            view.controller.currentPageIndex = data.index;
            waitOnPage(view, data.index);
            const animation = find(page(view, data.index), "onboardingAnimation");
            compare(animation.resolver.shown, LocalAnimationResolver.Animation);
            tryCompare(find(animation, "localAnimationPlayer"), "status", LottieAnimation.Ready);
        }

        // The pictures that stand in for the animations are there and draw.
        function test_standInPicturesLoad_data() {
            return [{ tag: "onboard2" }, { tag: "offline" }];
        }

        function test_standInPicturesLoad(data) {
            const view = createTemporaryObject(standInComponent, host, { fallbackImageName: data.tag });
            verify(view);
            compare(view.resolver.shown, LocalAnimationResolver.Fallback);
            tryCompare(find(view, "localAnimationFallback"), "status", Image.Ready);
        }

        function test_nextSkipAndFinish() {
            const view = open();
            const next = find(view, "onboardingNextButton");
            const skip = find(view, "onboardingSkipButton");

            mouseClick(next);
            waitOnPage(view, 1);
            tryCompare(find(view, "pageDot_1"), "width", 24);
            tryCompare(find(view, "pageDot_0"), "width", 8);
            waitShown(page(view, 1));
            waitHidden(page(view, 0));

            mouseClick(skip);
            waitOnPage(view, 2);
            tryCompare(find(view, "pageDot_2"), "width", 24);
            tryCompare(skip, "visible", false);
            compare(find(view, "onboardingNextLabel").text, qsTrId("finish_btn"));
            compare(find(view, "onboardingNextSymbol").name, "checkmark");
            tryCompare(next, "width", 200);
            verify(!ScreenServices.settings.value(completedKey, false));

            mouseClick(next);
            verify(ScreenServices.settings.value(completedKey, false));
            compare(view.controller.currentPageIndex, 2);
            // The press springs back.
            tryCompare(view.controller, "isAnimating", false);
            tryCompare(next, "scale", 1);
        }

        function test_swipingTurnsThePagesAndReplaysTheirEntrance() {
            const view = open();
            waitShown(page(view, 0));
            swipe(view, -200);
            waitOnPage(view, 1);
            waitShown(page(view, 1));
            waitHidden(page(view, 0));

            // A short drag springs back to the same page.
            swipe(view, 40, true);
            waitOnPage(view, 1);
            // A quick one turns it.
            swipe(view, -40);
            waitOnPage(view, 2);
            swipe(view, 40);
            waitOnPage(view, 1);

            swipe(view, 200);
            waitOnPage(view, 0);
            waitShown(page(view, 0));
            // Back on the first page: skip is back, the button says next again at its narrow width.
            tryCompare(find(view, "onboardingSkipButton"), "visible", true);
            tryCompare(find(view, "onboardingNextButton"), "width", 160);

            // No swipe goes past the ends.
            swipe(view, 200);
            waitOnPage(view, 0);
        }

        function test_leavingTheLastPageBringsSkipBack() {
            const view = open();
            view.controller.skipToLastPage();
            waitOnPage(view, 2);
            swipe(view, 200);
            waitOnPage(view, 1);
            tryCompare(find(view, "onboardingSkipButton"), "visible", true);
            compare(find(view, "onboardingNextLabel").text, qsTrId("next"));
        }

        function test_backgroundFollowsThePage() {
            const view = open();
            const pairs = [["#667eea", "#764ba2"], ["#11998e", "#38ef7d"], ["#ee0979", "#ff6a00"]];
            for (let i = 0; i < pairs.length; ++i) {
                view.controller.currentPageIndex = i;
                tryVerify(() => Qt.colorEqual(view.leadingColor, pairs[i][0]), 3000, "leading " + i);
                tryVerify(() => Qt.colorEqual(view.trailingColor, pairs[i][1]), 3000, "trailing " + i);
                verify(Qt.colorEqual(find(view, "onboardingNextLabel").color, pairs[i][0]));
            }
        }

        function test_particlesFillTheScreen() {
            const view = open();
            const layer = find(view, "floatingParticles");
            tryCompare(layer.particles, "running", true);
            compare(layer.particles.rowCount(), 15);
        }

        // In the smallest window every page keeps a picture card, smaller, above its whole title and text.
        function test_everyPageKeepsItsCardInTheSmallestWindow() {
            const view = createTemporaryObject(onboardingComponent, smallestWindow);
            verify(view);
            waitForRendering(view);
            const pager = find(view, "onboardingPager");
            for (let i = 0; i < view.controller.pageCount; ++i) {
                view.controller.currentPageIndex = i;
                const pageView = find(view, "onboardingPage_" + i);
                const card = find(pageView, "onboardingCard");
                tryVerify(() => card.visible && card.height >= 48, 3000, "page " + i + ": card " + card.height);
                // Where the layout puts them, not where the entrance animation has them on the way.
                const content = find(pageView, "onboardingContent");
                const column = content.parent;
                verify(content.y + content.height <= column.height + 0.5,
                       "page " + i + ": text ends at " + (content.y + content.height) + " of " + column.height);
                verify(card.y >= -0.5, "page " + i + ": card starts at " + card.y);
            }
        }

        // Under a notice a page has half the room it has in the smallest window: it lays out as there, with its
        // card and its whole text, and scrolls; a swipe across it still turns the page.
        function test_aPageUnderANoticeScrollsToItsWholeText() {
            const smallest = createTemporaryObject(onboardingComponent, smallestWindow);
            const view = createTemporaryObject(onboardingComponent, underNotice,
                                               { smallestWindowHeight: smallestWindow.height });
            verify(smallest && view);
            waitForRendering(view);
            const pager = find(view, "onboardingPager");
            for (let i = 0; i < view.controller.pageCount; ++i) {
                view.controller.currentPageIndex = i;
                waitOnPage(view, i);
                const pageView = page(view, i);
                waitShown(pageView);
                const card = find(pageView, "onboardingCard");
                const smallestCard = page(smallest, i).controller.cardSide;
                verify(smallestCard >= 64, "page " + i + ": the smallest window's card " + smallestCard);
                verify(card.visible);
                compare(card.height, smallestCard);
                const scroll = find(pageView, "onboardingPageScroll");
                verify(scroll.interactive, "page " + i + " scrolls");
                compare(scroll.contentY, 0);
                const content = find(pageView, "onboardingContent");
                const column = content.parent;
                verify(content.y + content.height <= column.height + 0.5,
                       "page " + i + ": text ends at " + (content.y + content.height) + " of " + column.height);
                // Scrolled to its end, the text's last line shows inside the pager, above the page dots.
                scroll.contentY = scroll.contentHeight - scroll.height;
                const end = content.mapToItem(pager, 0, content.height).y;
                verify(end <= pager.height + 0.5, "page " + i + ": text ends at " + end + " of " + pager.height);
            }
            view.controller.currentPageIndex = 0;
            waitOnPage(view, 0);
            compare(find(page(view, 0), "onboardingPageScroll").contentY, 0);
            swipe(view, -pager.width * 0.6, true);
            waitOnPage(view, 1);
        }

        function test_longTextsShrinkBeforeTheyAreCut() {
            const words = "Ingredients of plant origin only ";
            const pageView = createTemporaryObject(pageComponent, host, {
                item: { title: words.repeat(3), content: words.repeat(12) }
            });
            verify(pageView);
            waitForRendering(pageView);
            const title = find(pageView, "onboardingTitle");
            const content = find(pageView, "onboardingContent");
            verify(title.lineCount <= 2, "title lines " + title.lineCount);
            verify(title.fontInfo.pixelSize < 32, "title shrinks " + title.fontInfo.pixelSize);
            verify(title.fontInfo.pixelSize >= 26, "title at most to 0.8 " + title.fontInfo.pixelSize);
            verify(content.lineCount <= 4, "content lines " + content.lineCount);
            verify(content.fontInfo.pixelSize < 17, "content shrinks " + content.fontInfo.pixelSize);
            verify(content.fontInfo.pixelSize >= 16, "content at most to 0.9 " + content.fontInfo.pixelSize);
            // A short title keeps its full size.
            pageView.item = { title: "Scan", content: "Short." };
            tryCompare(title.fontInfo, "pixelSize", 32);
            compare(content.fontInfo.pixelSize, 17);
        }
    }
}
