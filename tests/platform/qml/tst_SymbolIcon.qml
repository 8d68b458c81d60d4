import QtQuick
import QtTest
import Ostrel.Platform

Item {
    id: host

    width: 200
    height: 200

    Component {
        id: iconComponent

        SymbolIcon {}
    }

    TestCase {
        name: "SymbolIcon"
        when: windowShown

        function centrePixel(icon) {
            let grabbed = grabImage(icon);
            return grabbed.pixel(Math.floor(icon.width / 2), Math.floor(icon.height / 2));
        }

        function test_knownAndUnknownNamesDraw_data() {
            return [
                { tag: "known", name: "house", known: true },
                { tag: "fill variant", name: "checkmark.circle.fill", known: true },
                { tag: "unknown falls back", name: "no.such.symbol", known: false },
            ];
        }

        function test_knownAndUnknownNamesDraw(data) {
            if (!data.known)
                ignoreWarning(/Unknown symbol name "no.such.symbol"/);
            let icon = createTemporaryObject(iconComponent, host, { name: data.name, size: 40 });
            verify(icon);
            compare(icon.known, data.known);
            tryCompare(icon, "status", Image.Ready);
            compare(icon.width, 40);
            compare(icon.height, 40);
        }

        function test_followsItsColour() {
            let icon = createTemporaryObject(iconComponent, host, { name: "circle.fill", size: 40, color: "#ff0000" });
            tryCompare(icon, "status", Image.Ready);
            compare(centrePixel(icon), Qt.color("#ff0000"));
            icon.color = Theme.pureBlue;
            tryCompare(icon, "status", Image.Ready);
            tryVerify(function() { return Qt.colorEqual(centrePixel(icon), "#0000ff"); });
        }

        function test_emptyNameDrawsNothing() {
            let icon = createTemporaryObject(iconComponent, host, { size: 20 });
            compare(icon.status, Image.Null);
        }
    }
}
