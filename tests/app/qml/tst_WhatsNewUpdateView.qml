import QtQuick
import QtTest
import Ostrel.App
import Ostrel.Platform

// What a release brings keeps to the reading width in a wide window, its rows and its button centred, as every
// tab's content does; on a phone the rows use the whole width but its margins.
Item {
    id: host

    width: 1400
    height: 900

    WhatsNewController {
        id: release
    }

    Component {
        id: updateComponent

        WhatsNewUpdateView {
            features: release.features
        }
    }

    TestCase {
        name: "WhatsNewUpdateView"
        when: windowShown

        function test_rowsAndButtonKeepToTheReadingWidth_data() {
            return [
                { tag: "phone", width: 390, height: 844 },
                { tag: "small phone", width: 320, height: 568 },
                { tag: "wide window", width: 1400, height: 900 },
            ];
        }

        function test_rowsAndButtonKeepToTheReadingWidth(data) {
            const view = createTemporaryObject(updateComponent, host, { width: data.width, height: data.height });
            verify(view);
            waitForRendering(view);
            const expected = Math.min(data.width - 40, Theme.readingWidth);
            for (const name of ["whatsNewUpdateContent", "whatsNewFeature_whats_new_feature_verdict_title",
                     "whatsNewGotIt"]) {
                const item = findChild(view, name);
                verify(item, name);
                tryVerify(() => !isPolishScheduled(item), 5000, name + " settles");
                fuzzyCompare(item.width, expected, 0.5, name);
                const left = item.mapToItem(view, 0, 0).x;
                const right = view.width - left - item.width;
                verify(Math.abs(left - right) <= 1, name + " centred: " + left + " and " + right);
            }
        }
    }
}
