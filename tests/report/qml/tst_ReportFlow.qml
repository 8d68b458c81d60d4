import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Ostrel.Data
import Ostrel.Product
import Ostrel.Report
import Ostrel.ReportTest

// The report flow on a whole detail screen, opened inside a stack as the tabs open it, with a sender that
// answers when the test says so.
Item {
    id: host

    width: 390
    height: 844

    StackView {
        id: stack

        anchors.fill: parent
    }

    // The flow sends through ReportTestSender, which the set-up installs as the report library's sender.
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

    Component {
        id: detailWithoutFlow

        ProductDetailView {
            reportFlow: null
        }
    }

    TestCase {
        name: "ReportFlow"
        when: windowShown

        function productWithCode(code) {
            const entries = ScreenServices.productViewModel.scannedProducts;
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].products && entries[i].products.code === code)
                    return entries[i].products;
            }
            return null;
        }

        function open(component) {
            tryCompare(stack, "busy", false);
            stack.clear(StackView.Immediate);
            const page = stack.push(component || detailPage, { product: productWithCode("8001234567895") },
                StackView.Immediate);
            verify(page);
            waitForRendering(page);
            return page;
        }

        function flowOf(page) {
            const flow = page.reportFlowItem;
            verify(flow);
            return flow;
        }

        // Taps the flag and waits for the form, which has the keyboard focus.
        function openForm(page) {
            mouseClick(findChild(page, "reportButton"));
            const flow = flowOf(page);
            tryCompare(flow.formSheet, "opened", true);
            const form = flow.formSheet.contentObject;
            verify(form);
            tryVerify(() => findChild(form, "reportDetailsArea").activeFocus);
            return form;
        }

        function type(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i]);
        }

        function init() {
            ScreenServices.settings.setValue(SettingsKeys.hasSeenReportFeatureIntro, true);
            ReportTestSender.reset();
            ReportTestUnconfiguredSender.reset();
        }

        function cleanup() {
            stack.clear(StackView.Immediate);
            ScreenServices.settings.setValue(SettingsKeys.hasSeenReportFeatureIntro, true);
        }

        function test_submittedReportIsThankedAndTheFormStartsOver() {
            const page = open();
            const flow = flowOf(page);
            let form = openForm(page);
            const submit = findChild(form, "reportSubmitButton");
            verify(!submit.enabled);
            verify(!findChild(form, "reportNotSetUpNotice").visible);

            type("Has honey");
            verify(submit.enabled);
            mouseClick(findChild(form, "reportExpected_nonVegan"));
            mouseClick(submit);

            // The form closes at once; the report is on its way.
            tryCompare(flow.formSheet, "visible", false);
            compare(ReportTestSender.pending, 1);
            verify(ReportTestSender.lastText.indexOf("User Details: Has honey") >= 0, ReportTestSender.lastText);
            verify(ReportTestSender.lastText.indexOf("(nonVegan)") >= 0, ReportTestSender.lastText);

            ReportTestSender.answer(true);
            tryCompare(flow.successSheet, "opened", true);
            const thanks = flow.successSheet.contentObject;
            verify(thanks);
            mouseClick(findChild(thanks, "successOkButton"));
            tryCompare(flow.successSheet, "visible", false);

            form = openForm(page);
            compare(findChild(form, "reportDetailsArea").text, "");
            verify(findChild(form, "reportExpectedStatusSection").visible);
            compare(flow.controller.expectedVeganStatus, ReportTypes.NotSure);
        }

        function test_failedReportShowsTheAlertAndKeepsTheDraft() {
            const page = open();
            const flow = flowOf(page);
            let form = openForm(page);
            mouseClick(findChild(form, "reportIssue_missingIngredients"));
            type("Lists no whey");
            mouseClick(findChild(form, "reportSubmitButton"));
            tryCompare(flow.formSheet, "visible", false);

            ReportTestSender.answer(false);
            tryCompare(flow.failureAlert, "opened", true);
            compare(flow.successSheet.visible, false);
            mouseClick(findChild(flow.failureAlert.contentItem, "reportFailureOkButton"));
            tryCompare(flow.failureAlert, "visible", false);

            form = openForm(page);
            compare(findChild(form, "reportDetailsArea").text, "Lists no whey");
            verify(!findChild(form, "reportExpectedStatusSection").visible);
        }

        // The alert's OK takes the keys the form's buttons take, from the moment it shows, besides Escape.
        function test_theFailureAlertClosesFromTheKeyboard_data() {
            return [
                { tag: "Return", key: Qt.Key_Return },
                { tag: "Enter", key: Qt.Key_Enter },
                { tag: "Space", key: Qt.Key_Space },
                { tag: "Escape", key: Qt.Key_Escape },
            ];
        }

        function test_theFailureAlertClosesFromTheKeyboard(data) {
            const page = open();
            const flow = flowOf(page);
            openForm(page);
            type("Lists no whey");
            keyClick(Qt.Key_Tab);
            keyClick(Qt.Key_Return);
            tryCompare(flow.formSheet, "visible", false);

            ReportTestSender.answer(false);
            tryCompare(flow.failureAlert, "visible", true);
            verify(findChild(flow.failureAlert.contentItem, "reportFailureOkButton").activeFocus);
            keyClick(data.key);
            tryCompare(flow.failureAlert, "visible", false);
            compare(flow.controller.showReportFailureAlert, false);
            compare(flow.controller.reportReason, "Lists no whey");
            compare(ReportTestSender.sentCount, 1);
        }

        // The form from the keyboard: Tab moves on from the description (it types no tab character) to submit
        // and cancel and back through the choices; Space chooses; Return on submit sends.
        function test_theFormWorksFromTheKeyboard() {
            const page = open();
            const flow = flowOf(page);
            const form = openForm(page);
            const area = findChild(form, "reportDetailsArea");
            const submit = findChild(form, "reportSubmitButton");
            const cancel = findChild(form, "reportCancelButton");
            type("Has honey");

            keyClick(Qt.Key_Tab);
            compare(area.text, "Has honey");
            verify(submit.activeFocus);
            keyClick(Qt.Key_Tab);
            verify(cancel.activeFocus);
            keyClick(Qt.Key_Backtab);
            verify(submit.activeFocus);
            keyClick(Qt.Key_Backtab);
            verify(area.activeFocus);
            compare(area.text, "Has honey");
            // Back through the expected statuses, then the issues, each reached and chosen by the keyboard.
            keyClick(Qt.Key_Backtab);
            verify(findChild(form, "reportExpected_notSure").activeFocus);
            keyClick(Qt.Key_Backtab);
            const mayContain = findChild(form, "reportExpected_mayContain");
            verify(mayContain.activeFocus);
            keyClick(Qt.Key_Space);
            compare(flow.controller.expectedVeganStatus, ReportTypes.MayContain);
            keyClick(Qt.Key_Backtab);
            keyClick(Qt.Key_Backtab);
            keyClick(Qt.Key_Backtab);
            verify(findChild(form, "reportIssue_other").activeFocus);
            keyClick(Qt.Key_Return);
            compare(flow.controller.selectedReportIssue, ReportTypes.Other);
            verify(!findChild(form, "reportExpectedStatusSection").visible);
            keyClick(Qt.Key_Backtab);
            verify(findChild(form, "reportIssue_wrongProductDetails").activeFocus);
            keyClick(Qt.Key_Space);
            compare(flow.controller.selectedReportIssue, ReportTypes.WrongProductDetails);

            // On to submit (the hidden statuses are passed by), and Return sends once.
            keyClick(Qt.Key_Tab);
            verify(findChild(form, "reportIssue_other").activeFocus);
            keyClick(Qt.Key_Tab);
            verify(area.activeFocus);
            keyClick(Qt.Key_Tab);
            verify(submit.activeFocus);
            keyClick(Qt.Key_Return);
            tryCompare(flow.formSheet, "visible", false);
            compare(ReportTestSender.sentCount, 1);
            verify(ReportTestSender.lastText.indexOf("User Details: Has honey") >= 0, ReportTestSender.lastText);
            verify(ReportTestSender.lastText.indexOf("(wrongProductDetails)") >= 0, ReportTestSender.lastText);
        }

        // Submit reached by Tab shows the ring the other controls show, outside its red fill, and loses it with
        // the keyboard.
        function test_submitShowsTheFocusRingOfTheOtherControls() {
            const page = open();
            const form = openForm(page);
            const submit = findChild(form, "reportSubmitButton");
            const ring = findChild(submit, "prominentButtonFocusRing");
            verify(ring);
            type("Has honey");
            verify(!ring.visible);
            keyClick(Qt.Key_Tab);
            verify(submit.activeFocus);
            verify(ring.visible);
            compare(String(ring.border.color), String(findChild(form, "reportCancelButton").background.border.color));
            const ringBox = ring.mapToItem(form, 0, 0);
            const submitBox = submit.mapToItem(form, 0, 0);
            verify(ringBox.x < submitBox.x && ringBox.x + ring.width > submitBox.x + submit.width,
                   "the ring lies around the fill");
            keyClick(Qt.Key_Tab);
            verify(!ring.visible);
        }

        // The thanks take Return at once: no Tab is needed to reach their button.
        function test_theThanksTakeReturnAsSoonAsTheyShow() {
            const page = open();
            const flow = flowOf(page);
            openForm(page);
            type("Has honey");
            keyClick(Qt.Key_Tab);
            keyClick(Qt.Key_Return);
            tryCompare(flow.formSheet, "visible", false);

            ReportTestSender.answer(true);
            tryCompare(flow.successSheet, "visible", true);
            const thanks = flow.successSheet.contentObject;
            verify(thanks);
            // From the moment the sheet shows, while it still rises and its button fades in.
            verify(findChild(thanks, "successOkButton").activeFocus);
            keyClick(Qt.Key_Return);
            tryCompare(flow.successSheet, "visible", false);
            compare(flow.controller.showSuccessSheet, false);
        }

        // A report on its way is shown and goes once: the form opened meanwhile shows it being sent, with its
        // words, and a second submit sends nothing; the thanks end it.
        function test_aReportOnItsWayIsShownAndSentOnce() {
            const page = open();
            const flow = flowOf(page);
            let form = openForm(page);
            type("Has honey");
            mouseClick(findChild(form, "reportSubmitButton"));
            tryCompare(flow.formSheet, "visible", false);
            const notice = flow.sendingNotice;
            tryCompare(notice, "opened", true);

            form = openForm(page);
            verify(!notice.visible);
            const submit = findChild(form, "reportSubmitButton");
            const area = findChild(form, "reportDetailsArea");
            compare(area.text, "Has honey");
            verify(area.readOnly);
            verify(!submit.enabled);
            verify(findChild(submit, "prominentButtonBusy").visible);
            mouseClick(submit);
            keyClick(Qt.Key_Return);
            compare(ReportTestSender.sentCount, 1);

            ReportTestSender.answer(true);
            tryCompare(flow.formSheet, "visible", false);
            tryCompare(flow.successSheet, "opened", true);
            verify(!notice.visible);
            compare(ReportTestSender.sentCount, 1);
        }

        // A paste past the description's limit is cut there, says so, and leaves the cursor at the end of
        // what was kept. The limit and the count go by characters as the user sees them, an emoji of two code
        // units or a family of eleven as one; characters of several code units fill the report before the form's
        // 2,000, and the form keeps, counts and names what the report carries.
        function test_aPastePastTheLimitIsCutAndSaysSo_data() {
            return [
                { tag: "letters", character: "x", fitsTheLimit: true },
                { tag: "emoji", character: "\u{1F600}", fitsTheLimit: false },
                { tag: "families of emoji",
                    character: "\u{1F468}\u200D\u{1F469}\u200D\u{1F467}\u200D\u{1F466}", fitsTheLimit: false },
            ];
        }

        function test_aPastePastTheLimitIsCutAndSaysSo(data) {
            const page = open();
            const flow = flowOf(page);
            const form = openForm(page);
            const area = findChild(form, "reportDetailsArea");
            const cut = findChild(form, "reportDetailsCut");
            const count = findChild(form, "reportDetailsLength");
            verify(!cut.visible);
            type("Start ");
            area.insert(area.cursorPosition, data.character.repeat(2500));
            const kept = area.text;
            verify(("Start " + data.character.repeat(2500)).startsWith(kept), kept.length);
            compare(kept.length % data.character.length, 6 % data.character.length, "whole characters");
            compare(flow.controller.reportReason, kept);
            compare(area.cursorPosition, kept.length);
            const characters = 6 + (kept.length - 6) / data.character.length;
            if (data.fitsTheLimit)
                compare(characters, ReportTypes.MaxDetailsLength);
            else
                verify(characters < ReportTypes.MaxDetailsLength, characters);
            compare(count.text, characters + "/" + characters);
            tryVerify(() => cut.visible);
            verify(cut.text.indexOf(Number(characters).toLocaleString(Qt.locale(), "f", 0)) >= 0, cut.text);

            // The report carries those words, all of them.
            mouseClick(findChild(form, "reportSubmitButton"));
            tryCompare(flow.formSheet, "visible", false);
            verify(ReportTestSender.lastText.indexOf("User Details: " + kept + "\n") >= 0);
            ReportTestSender.answer(true);
            tryCompare(flow.successSheet, "opened", true);
            mouseClick(findChild(flow.successSheet.contentObject, "successOkButton"));
            tryCompare(flow.successSheet, "visible", false);
        }

        // The alert says why: the service's refusal is not blamed on the connection.
        function test_failureAlertSaysWhyTheReportWasNotSent_data() {
            return [
                { tag: "too many reports", status: 429, wait: 30, key: "report_failed_busy_retry_message",
                    shows: "30" },
                { tag: "bad request", status: 400, wait: -1, key: "report_failed_refused_message", shows: "400" },
                { tag: "service failing", status: 500, wait: -1, key: "report_failed_server_message", shows: "500" },
            ];
        }

        function test_failureAlertSaysWhyTheReportWasNotSent(data) {
            const page = open();
            const flow = flowOf(page);
            openForm(page);
            type("Has honey");
            mouseClick(findChild(flow.formSheet.contentObject, "reportSubmitButton"));
            tryCompare(flow.formSheet, "visible", false);

            ReportTestSender.refuse(data.status, data.wait);
            tryCompare(flow.failureAlert, "opened", true);
            compare(flow.controller.failureMessageKey, data.key);
            const message = findChild(flow.failureAlert.contentItem, "reportFailureMessage");
            verify(message.text.indexOf(data.shows) >= 0, message.text);
            verify(message.text !== qsTrId("report_failed_message"), message.text);
            compare(findChild(flow.failureAlert.contentItem, "reportFailureTitle").text, qsTrId("report_failed_title"));
            mouseClick(findChild(flow.failureAlert.contentItem, "reportFailureOkButton"));
            tryCompare(flow.failureAlert, "visible", false);
        }

        // A build without a report chat: the form explains it and cannot be submitted, and the introduction does
        // not advertise reports.
        function test_unconfiguredBuildExplainsAndOffersNoSending() {
            ScreenServices.settings.setValue(SettingsKeys.hasSeenReportFeatureIntro, false);
            const page = open();
            const flow = flowOf(page);
            // A build without a destination for reports.
            flow.reportSender = ReportTestUnconfiguredSender;
            compare(flow.controller.canSend, false);
            tryCompare(page.controller, "showsReportIntroduction", true, 3000);
            compare(flow.introductionSheet.visible, false);

            const form = openForm(page);
            const notice = findChild(form, "reportNotSetUpNotice");
            verify(notice.visible);
            compare(findChild(form, "reportNotSetUpText").text, qsTrId("report_not_set_up_notice"));
            type("Has honey");
            const submit = findChild(form, "reportSubmitButton");
            verify(!submit.enabled);
            mouseClick(submit);
            compare(flow.formSheet.visible, true);
            compare(ReportTestUnconfiguredSender.sentCount, 0);
            compare(findChild(form, "reportDetailsArea").text, "Has honey");
        }

        function test_formFollowsTheIssueAndCancelStartsOver() {
            const page = open();
            const flow = flowOf(page);
            let form = openForm(page);
            const statusSection = findChild(form, "reportExpectedStatusSection");
            verify(statusSection.visible);
            mouseClick(findChild(form, "reportIssue_other"));
            verify(!statusSection.visible);
            mouseClick(findChild(form, "reportIssue_wrongVeganStatus"));
            verify(statusSection.visible);

            // Blanks only: submit stays disabled and nothing goes.
            type("   ");
            mouseClick(findChild(form, "reportSubmitButton"));
            compare(flow.formSheet.visible, true);
            compare(ReportTestSender.sentCount, 0);

            mouseClick(findChild(form, "reportCancelButton"));
            tryCompare(flow.formSheet, "visible", false);
            form = openForm(page);
            compare(findChild(form, "reportDetailsArea").text, "");

            // Escape closes the form and keeps what was typed.
            type("draft");
            keyClick(Qt.Key_Escape);
            tryCompare(flow.formSheet, "visible", false);
            form = openForm(page);
            compare(findChild(form, "reportDetailsArea").text, "draft");
            compare(ReportTestSender.sentCount, 0);
        }

        function test_introductionComesOnceAfterTheScreen() {
            ScreenServices.settings.setValue(SettingsKeys.hasSeenReportFeatureIntro, false);
            tryCompare(stack, "busy", false);
            stack.clear(StackView.Immediate);
            const page = stack.push(detailPage, { product: productWithCode("8001234567895") }, StackView.Immediate);
            const flow = flowOf(page);
            // Not with the screen: checked before the event loop turns, as rendering the screen may take longer
            // than the introduction's delay on a busy machine.
            compare(flow.introductionSheet.visible, false);
            tryCompare(flow.introductionSheet, "opened", true, 10000);
            const introduction = flow.introductionSheet.contentObject;
            verify(introduction);
            mouseClick(findChild(introduction, "whatsNewGotItButton"));
            tryCompare(flow.introductionSheet, "visible", false);
            compare(ScreenServices.settings.value(SettingsKeys.hasSeenReportFeatureIntro), true);
        }

        function test_screenWithoutAFlowStillWorks() {
            const page = open(detailWithoutFlow);
            compare(page.reportFlowItem, null);
            let raised = 0;
            page.reportRequested.connect(() => ++raised);
            mouseClick(findChild(page, "reportButton"));
            compare(raised, 1);
        }
    }
}
