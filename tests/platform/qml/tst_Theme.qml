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

    Text {
        id: measuredWord

        wrapMode: Text.NoWrap
    }

    function widthOf(word, font, pixelSize) {
        measuredWord.font = font;
        measuredWord.font.pixelSize = pixelSize;
        measuredWord.text = word;
        return measuredWord.implicitWidth;
    }

    function test_titleShrinksSoNoWordIsSplit_data() {
        // A bold title of 28 px in a column 220 px wide, as the detail header has it in the default window.
        return [
            { tag: "short words keep the size", text: "Oat & Rice", expectation: "full" },
            { tag: "a long word shrinks the title", text: "Haselnusscreme Classic", expectation: "fits" },
            { tag: "a word too long even at the smallest size", text: "Vollmilchschokoladenkeksmischung",
              expectation: "minimum" },
            { tag: "line breaks and tabs part words", text: "Kokosblütenzucker\tBio\nFein", expectation: "fits" },
            { tag: "empty", text: "", expectation: "full" },
        ];
    }

    function test_titleShrinksSoNoWordIsSplit(data) {
        let font = Theme.withWeight(Theme.title, Font.Bold);
        compare(font.pixelSize, 28);
        let size = Theme.fittingWordsPixelSize(data.text, font, 220, 20);
        if (data.expectation === "full") {
            compare(size, 28);
            return;
        }
        if (data.expectation === "minimum") {
            compare(size, 20);
            verify(widthOf(data.text, font, 20) > 220);
            return;
        }
        verify(size < 28 && size >= 20, "size " + size);
        for (let word of data.text.split(/\s+/)) {
            verify(widthOf(word, font, size) <= 220, word + " at " + size);
        }
        // As large as it can be: one pixel more splits a word.
        let widest = Math.max(...data.text.split(/\s+/).map(word => widthOf(word, font, size + 1)));
        verify(widest > 220, "the size could have been " + (size + 1));
    }
}
