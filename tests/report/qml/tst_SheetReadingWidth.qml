import QtQuick
import QtTest
import Ostrel.Platform
import Ostrel.Report

// The thanks after a report and the report feature's introduction keep to the reading width in a wide window,
// content and button centred, as the report form does; on a phone they use the whole width but its margins.
Item {
    id: host

    width: 1400
    height: 900

    Component {
        id: thanksComponent

        SuccessSheetView {}
    }
    Component {
        id: introductionComponent

        WhatsNewSheetView {}
    }

    TestCase {
        name: "SheetReadingWidth"
        when: windowShown

        function test_sheetsKeepToTheReadingWidth_data() {
            const sheets = [
                { name: "thanks", component: thanksComponent, content: "successBody", button: "successOkButton" },
                { name: "introduction", component: introductionComponent, content: "whatsNewCard",
                  button: "whatsNewGotItButton" },
            ];
            const sizes = [
                { name: "phone", width: 390, height: 844 },
                { name: "small phone", width: 320, height: 568 },
                { name: "wide window", width: 1400, height: 900 },
            ];
            const rows = [];
            for (const sheet of sheets) {
                for (const size of sizes)
                    rows.push(Object.assign({ tag: sheet.name + ", " + size.name }, sheet, { width: size.width,
                        height: size.height }));
            }
            return rows;
        }

        function test_sheetsKeepToTheReadingWidth(data) {
            const sheet = createTemporaryObject(data.component, host, { width: data.width, height: data.height });
            verify(sheet);
            waitForRendering(sheet);
            // The phone's whole width but its margins, or the reading width in a wider window.
            const expected = Math.min(data.width - 2 * Theme.padding, Theme.readingWidth);
            for (const name of [data.content, data.button]) {
                const item = findChild(sheet, name);
                verify(item, name);
                tryVerify(() => !isPolishScheduled(item), 5000, name + " settles");
                verify(item.width <= Theme.readingWidth + 0.5, name + " width " + item.width);
                const left = item.mapToItem(sheet, 0, 0).x;
                const right = sheet.width - left - item.width;
                verify(Math.abs(left - right) <= 1, name + " centred: " + left + " and " + right);
            }
            fuzzyCompare(findChild(sheet, data.button).width, expected, 0.5);
        }
    }
}
