import QtQuick
import QtTest
import Ostrel.Data

// The scan tab's tests run on the fixture store with a simulated camera.
TestCase {
    name: "ScanSetup"

    function test_services() {
        verify(Services.productViewModel.scannedProducts.length > 0);
        compare(Services.cameraSource, "simulated");
    }
}
