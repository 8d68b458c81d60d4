import QtQuick
import QtTest
import Ostrel.Data
import Ostrel.Scan

// The scan tab's tests run on the fixture store with a simulated camera.
TestCase {
    name: "ScanSetup"

    function test_services() {
        verify(ScreenServices.productViewModel.scannedProducts.length > 0);
        compare(ScanServices.cameraSource, "simulated");
    }
}
