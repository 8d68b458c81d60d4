import QtQuick
import QtTest
import Ostrel.Platform

TestCase {
    name: "Theme"

    Text {
        id: headline

        font: Theme.headline
    }

    Text {
        id: boldCaption

        font: Theme.withWeight(Theme.caption, Font.Bold)
    }

    function test_textStylesReachTextItems() {
        compare(headline.font.pixelSize, 17);
        compare(headline.font.weight, Font.DemiBold);
        compare(boldCaption.font.pixelSize, 12);
        compare(boldCaption.font.weight, Font.Bold);
        let custom = Theme.systemFont(24, Font.Bold);
        compare(custom.pixelSize, 24);
        compare(custom.weight, Font.Bold);
    }

    function test_opacityMultipliesTheColoursOwn() {
        let faded = Theme.withOpacity(Theme.secondary, 0.5);
        fuzzyCompare(faded.a, 0.3, 0.01);
        compare(Theme.withOpacity(Theme.red, 0.12).r, Theme.red.r);
        fuzzyCompare(Theme.withOpacity(Theme.red, 0.12).a, 0.12, 0.01);
    }

    function test_namedColours_data() {
        return [
            { tag: "plain word", name: "purple", expected: Theme.purple },
            { tag: "platform spelling", name: "systemPurple", expected: Theme.purple },
            { tag: "label", name: "secondaryLabel", expected: Theme.secondary },
            { tag: "pure blue", name: "pureBlue", expected: "#0000ff" },
        ];
    }

    function test_namedColours(data) {
        verify(Qt.colorEqual(Theme.named(data.name), data.expected), data.name);
    }

    function test_unknownColourIsTransparent() {
        ignoreWarning(/Unknown colour name.*"mauve"/);
        compare(Theme.named("mauve").a, 0);
    }

    function test_systemBlueIsNotTheTabBarsBlue() {
        verify(!Qt.colorEqual(Theme.blue, Theme.pureBlue));
        verify(Qt.colorEqual(Theme.blue, "#007aff"));
    }
}
