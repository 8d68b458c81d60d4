import QtQuick
import QtTest
import Ostrel.Platform
import Ostrel.Report

// The report form's sections and rows stand one below the other, neither overlapping nor leaving more than the
// form's spacing between them, at a phone's size, at a large window's, and after the window grows and shrinks:
// wrapped texts are measured at one width and must be measured again at the next.
Item {
    id: host

    width: 390
    height: 844

    ReportFlowController {
        id: flow
    }

    Component {
        id: formComponent

        ReportSheetView {}
    }

    TestCase {
        name: "ReportFormLayout"
        when: windowShown

        // The widest gap the form leaves between two sections.
        readonly property real sectionSpacing: 24

        // What the form shows, top to bottom, each whole: one of a row of choices stands for its row.
        readonly property var order: ["reportFormIcon", "reportFormTitle", "reportFormMessage", "reportIssueTitle",
            "reportIssue_wrongVeganStatus", "reportIssue_missingIngredients", "reportIssue_wrongProductDetails",
            "reportIssue_other", "reportExpectedStatusTitle", "reportExpected_vegan", "reportExpected_mayContain",
            "reportDetailsTitle", "reportDetailsField"]

        property var form: null

        // Made as a sheet makes it: before it has its size, which comes afterwards.
        function makeForm(width, height) {
            form = createTemporaryObject(formComponent, host, { flow: flow });
            verify(form);
            form.width = width;
            form.height = height;
            return form;
        }

        function resize(width, height) {
            form.width = width;
            form.height = height;
        }

        // Waits until the layout has settled, then checks every pair of neighbours.
        function checkLayout(what) {
            const content = findChild(form, "reportFormContent");
            verify(content, "the form's content");
            tryVerify(() => !isPolishScheduled(content), 5000, what + ": the layout settles");
            for (let i = 1; i < order.length; ++i) {
                const above = findChild(form, order[i - 1]);
                const below = findChild(form, order[i]);
                verify(above && below, order[i - 1] + " and " + order[i]);
                const bottom = above.mapToItem(content, 0, above.height).y;
                const top = below.mapToItem(content, 0, 0).y;
                const tag = what + ": " + order[i - 1] + " (bottom " + bottom + ") and " + order[i] + " (top " + top
                    + ")";
                verify(top >= bottom - 0.5, tag + " overlap");
                verify(top - bottom <= sectionSpacing + 0.5, tag + " leave a gap");
            }
            // Each wrapped text is as tall as its lines at the width it now has.
            for (const name of ["reportFormTitle", "reportFormMessage", "reportIssueTitle",
                     "reportExpectedStatusTitle", "reportDetailsTitle"]) {
                const text = findChild(form, name);
                compare(text.height, text.implicitHeight, what + ": the height of " + name);
            }
            // On a wide window the form keeps to a reading width, centred.
            verify(content.width <= Theme.readingWidth + 0.5, what + ": content width " + content.width);
            const left = content.mapToItem(form, 0, 0).x;
            const right = form.width - left - content.width;
            verify(Math.abs(left - right) <= 1, what + ": centred, " + left + " and " + right);
        }

        function init() {
            flow.selectedReportIssue = ReportTypes.WrongVeganStatus;
        }

        function test_theFormLaysOutAtEachSize_data() {
            return [
                { tag: "small phone", width: 320, height: 568 },
                { tag: "phone", width: 390, height: 844 },
                { tag: "large window", width: 1024, height: 1366 },
            ];
        }

        function test_theFormLaysOutAtEachSize(data) {
            makeForm(data.width, data.height);
            checkLayout(data.tag);
        }

        // The window grows from a phone's size to a large one and back, step by step, each a new width for every
        // wrapped text.
        function test_theFormLaysOutAfterResizing() {
            makeForm(320, 568);
            checkLayout("320");
            for (const size of [[390, 844], [1024, 1366], [700, 900], [320, 568], [1024, 1366], [390, 844]]) {
                resize(size[0], size[1]);
                checkLayout(size[0] + "x" + size[1]);
            }
        }

        // Without the expected status the kind of problem is followed by the description.
        function test_theFormLaysOutWithoutTheExpectedStatus() {
            flow.selectedReportIssue = ReportTypes.Other;
            makeForm(390, 844);
            resize(1024, 1366);
            const content = findChild(form, "reportFormContent");
            tryVerify(() => !isPolishScheduled(content), 5000);
            verify(!findChild(form, "reportExpectedStatusSection").visible);
            const last = findChild(form, "reportIssue_other");
            const next = findChild(form, "reportDetailsTitle");
            const bottom = last.mapToItem(content, 0, last.height).y;
            const top = next.mapToItem(content, 0, 0).y;
            verify(top >= bottom - 0.5 && top - bottom <= sectionSpacing + 0.5, bottom + " and " + top);
        }
    }
}
