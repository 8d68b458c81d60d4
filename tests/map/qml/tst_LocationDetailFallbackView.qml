import QtQuick
import QtTest
import Ostrel.Map
import Ostrel.MapTest

Item {
    id: window
    width: 390
    height: 600

    Component {
        id: sheetComponent

        LocationDetailFallbackView {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "LocationDetailFallbackView"
        when: windowShown

        function test_typeRow_data() {
            return [
                { tag: "restaurant", restaurant: true, symbol: "fork.knife", typeName: "Restaurant" },
                { tag: "shop", restaurant: false, symbol: "cart", typeName: "Shop" }
            ]
        }

        function test_typeRow(data) {
            const sheet = createTemporaryObject(sheetComponent, window,
                                                { location: MapTileServer.place("Café Verde", data.restaurant) })
            compare(findChild(sheet, "placeName").text, "Café Verde")
            compare(findChild(sheet, "placeTypeSymbol").name, data.symbol)
            compare(findChild(sheet, "placeTypeName").text, data.typeName)
        }

        function test_nameIsShownAsWritten() {
            const name = "<b>Tofu</b> & Co"
            const sheet = createTemporaryObject(sheetComponent, window,
                                                { location: MapTileServer.place(name, false) })
            const label = findChild(sheet, "placeName")
            compare(label.text, name)
            compare(label.textFormat, Text.PlainText)
        }

        function test_closeButtonAsksToClose() {
            const sheet = createTemporaryObject(sheetComponent, window,
                                                { location: MapTileServer.place("Shop", false) })
            const spy = createTemporaryObject(spyComponent, window, { target: sheet })
            const button = findChild(sheet, "closeButton")
            // Full width less the margins, at the bottom.
            compare(button.width, sheet.width - 32)
            verify(button.y + button.height > sheet.height - 20)
            mouseClick(button)
            compare(spy.count, 1)
        }
    }

    Component {
        id: spyComponent

        SignalSpy {
            signalName: "closeRequested"
        }
    }
}
