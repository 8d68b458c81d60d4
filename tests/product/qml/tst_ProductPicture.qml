import QtQuick
import QtTest
import Ostrel.Product

Item {
    id: host

    width: 390
    height: 844

    Component {
        id: pictureComponent

        ProductPicture {}
    }

    TestCase {
        name: "ProductPicture"
        when: windowShown

        // The download itself is tested in C++ against a server on loopback; here, what the page shows
        // when nothing can be downloaded: the stand-in at full size, and no spinner left turning.
        function test_standInWithoutADownload_data() {
            return [
                { tag: "no address", source: "", status: RemotePicture.Null },
                { tag: "no client", source: "https://images.example.org/front.jpg", status: RemotePicture.Error }
            ];
        }

        function test_standInWithoutADownload(data) {
            const picture = createTemporaryObject(pictureComponent, host, { source: data.source });
            verify(picture);
            compare(picture.status, data.status);
            compare(picture.width, 150);
            compare(picture.height, 150);
            const standIn = findChild(picture, "pictureStandIn");
            compare(standIn.opacity, 1);
            compare(standIn.cornerRadius, 20);
            verify(!findChild(picture, "pictureSpinner").running);
        }
    }
}
