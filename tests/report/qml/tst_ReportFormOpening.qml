import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Ostrel.Data
import Ostrel.Product
import Ostrel.Report
import Ostrel.ReportTest

// Where the report form stands when the flag opens it on a detail screen: at its top, its flag and title in view
// inside the sheet, below its handle, the keyboard in the description wherever that lies; the description comes
// into view once the user types in it or moves to it. At a phone's size and the smallest window.
Item {
    id: host

    width: 390
    height: 844

    StackView {
        id: stack

        anchors.fill: parent
    }

    Component {
        id: flowComponent

        ReportFlow {}
    }

    Component {
        id: detailPage

        ProductDetailView {
            reportFlow: flowComponent
        }
    }

    TestCase {
        name: "ReportFormOpening"
        when: windowShown

        function productWithCode(code) {
            const entries = ScreenServices.productViewModel.scannedProducts;
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].products && entries[i].products.code === code)
                    return entries[i].products;
            }
            return null;
        }

        // The window at `width` by `height`, and a detail screen in it.
        function open(width, height) {
            host.width = width;
            host.height = height;
            const window = host.Window.window;
            tryVerify(() => window.width === width && window.height === height, 5000,
                "the window at " + width + "x" + height);
            tryCompare(stack, "busy", false);
            stack.clear(StackView.Immediate);
            const page = stack.push(detailPage, { product: productWithCode("8001234567895") }, StackView.Immediate);
            verify(page);
            waitForRendering(page);
            return page;
        }

        // Taps the flag and waits for the form to have risen and laid itself out.
        function openForm(page) {
            mouseClick(findChild(page, "reportButton"));
            const flow = page.reportFlowItem;
            tryCompare(flow.formSheet, "opened", true);
            const form = flow.formSheet.contentObject;
            verify(form);
            const content = findChild(form, "reportFormContent");
            tryVerify(() => !isPolishScheduled(content), 5000, "the form's layout settles");
            waitForRendering(form);
            return form;
        }

        // Whether `item` shows whole in the form's scrolling area, which clips it.
        function inView(form, item) {
            const scroll = findChild(form, "reportFormScroll");
            const top = item.mapToItem(scroll, 0, 0).y;
            return top >= -0.5 && top + item.height <= scroll.height + 0.5;
        }

        // Whether `item` lies whole inside the sheet, below the strip of its grab handle, in the window.
        function inSheet(sheet, form, item) {
            const top = item.mapToItem(null, 0, 0).y;
            return top >= sheet.y + form.handleInset - 0.5 && top + item.height <= sheet.y + sheet.height + 0.5;
        }

        function init() {
            ScreenServices.settings.setValue(SettingsKeys.hasSeenReportFeatureIntro, true);
            ReportTestSender.reset();
        }

        function cleanup() {
            stack.clear(StackView.Immediate);
            host.width = 390;
            host.height = 844;
        }

        function test_theFormOpensAtItsTop_data() {
            return [
                { tag: "390x844", width: 390, height: 844, issue: "wrongVeganStatus",
                    value: ReportTypes.WrongVeganStatus, setUp: true },
                { tag: "320x480", width: 320, height: 480, issue: "wrongVeganStatus",
                    value: ReportTypes.WrongVeganStatus, setUp: true },
                // No report chat: the note below the sections leaves them the least room.
                { tag: "320x480, no report chat", width: 320, height: 480, issue: "wrongVeganStatus",
                    value: ReportTypes.WrongVeganStatus, setUp: false },
                { tag: "390x844, no report chat", width: 390, height: 844, issue: "wrongVeganStatus",
                    value: ReportTypes.WrongVeganStatus, setUp: false },
                // A draft kept from an earlier opening, its kind of problem further down.
                { tag: "320x480, another kind chosen", width: 320, height: 480, issue: "other",
                    value: ReportTypes.Other, setUp: false },
            ];
        }

        function test_theFormOpensAtItsTop(data) {
            const page = open(data.width, data.height);
            const flow = page.reportFlowItem;
            if (!data.setUp)
                flow.reportSender = ReportTestUnconfiguredSender;
            flow.controller.selectedReportIssue = data.value;
            const form = openForm(page);
            const sheet = flow.formSheet;
            const scroll = findChild(form, "reportFormScroll");
            const icon = findChild(form, "reportFormIcon");
            const title = findChild(form, "reportFormTitle");
            const area = findChild(form, "reportDetailsArea");
            const field = findChild(form, "reportDetailsField");
            compare(findChild(form, "reportNotSetUpNotice").visible, !data.setUp);

            verify(area.activeFocus, "the keyboard is in the description");
            verify(scroll.clip, "the sections are cut at the edges of their area");
            verify(inSheet(sheet, form, scroll), "the sections' area lies inside the sheet, below its handle");
            // Now, and a while later: nothing moves it once the sheet has risen and the focus was given.
            for (const delay of [0, 300, 700]) {
                wait(delay);
                compare(scroll.contentY, 0, "the form at its top after " + delay + " ms more");
                verify(inView(form, icon) && inSheet(sheet, form, icon), "the flag in view");
                verify(inView(form, title) && inSheet(sheet, form, title), "the title in view");
            }
            // The description lies below the fold, and stays there until the user goes there.
            verify(!inView(form, field));

            keyClick(Qt.Key_H);
            tryVerify(() => inView(form, field), 2000, "the description shows once typed in");
            compare(area.text, "h");
        }

        // Tab away from the description leaves the form where it is; moving back to it by the keyboard or a click
        // brings it into view.
        function test_movingToTheDescriptionShowsIt_data() {
            return [
                { tag: "390x844", width: 390, height: 844 },
                { tag: "320x480", width: 320, height: 480 },
            ];
        }

        function test_movingToTheDescriptionShowsIt(data) {
            const page = open(data.width, data.height);
            const form = openForm(page);
            const scroll = findChild(form, "reportFormScroll");
            const area = findChild(form, "reportDetailsArea");
            const field = findChild(form, "reportDetailsField");
            const atOpening = scroll.contentY;
            verify(!inView(form, field));

            // On to cancel (submit is disabled without words), the form unmoved.
            keyClick(Qt.Key_Tab);
            verify(findChild(form, "reportCancelButton").activeFocus);
            compare(scroll.contentY, atOpening);
            keyClick(Qt.Key_Backtab);
            verify(area.activeFocus);
            tryVerify(() => inView(form, field), 2000, "the description shows once moved to");

            // Scrolled up until a strip of the field shows, and clicked there: it comes into view whole again.
            scroll.contentY = field.mapToItem(scroll.contentItem, 0, 0).y - scroll.height + 40;
            verify(!inView(form, field));
            mouseClick(field, field.width / 2, 30);
            tryVerify(() => inView(form, field), 2000, "the description shows once clicked");
        }
    }
}
