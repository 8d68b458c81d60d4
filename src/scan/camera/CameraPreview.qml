import QtQuick
import QtMultimedia
import Ostrel.Platform
import Ostrel.Scan

// The live picture of a scanner's camera, filling the item and cropping what overhangs, as a phone's
// camera view does. Stand-ins (a picture, a folder, a video) show here like a camera. Without a camera it
// says so instead; the screen decides when the camera runs (CameraController.active).
Item {
    id: root

    /// The camera to show.
    property CameraController camera
    /// How the frame fills the item (a VideoOutput fill mode); cropping to fill unless set.
    property alias fillMode: output.fillMode
    /// Where frame rectangles lie on this item: geometry.toPreview(box) for a box found in a frame.
    readonly property PreviewGeometry geometry: geometry
    /// Whether the missing-camera message shows here. A screen that lays something over the preview for a
    /// while (the ingredient scan's instructions) shows the message in it instead, and turns this off meanwhile.
    property bool showsMessage: true

    // A camera that is starting, stopped or missing shows black, as a camera with its lens covered.
    Rectangle {
        anchors.fill: parent
        color: Theme.black
    }

    // Qt Quick's software scene graph cannot draw a VideoOutput (it stays black there): the frames are drawn
    // as images instead. Where the window draws with a GPU, the VideoOutput converts them on it.
    readonly property bool drawsInSoftware: GraphicsInfo.api === GraphicsInfo.Software

    VideoOutput {
        id: output

        objectName: "cameraVideoOutput"
        anchors.fill: parent
        visible: !root.drawsInSoftware
        fillMode: VideoOutput.PreserveAspectCrop
    }

    CameraFrameView {
        id: frames

        objectName: "cameraFrameView"
        anchors.fill: parent
        visible: root.drawsInSoftware
        fillMode: output.fillMode
    }

    Binding {
        target: root.camera
        property: "previewSink"
        value: root.drawsInSoftware ? frames.videoSink : output.videoSink
        when: root.camera !== null
    }

    PreviewGeometry {
        id: geometry

        frameSize: root.camera ? root.camera.frameSize : Qt.size(0, 0)
        previewSize: Qt.size(root.width, root.height)
        fillMode: output.fillMode
    }

    Column {
        objectName: "noCameraMessage"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.padding, 320)
        spacing: 12
        visible: root.showsMessage && root.camera !== null && !root.camera.available

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "camera"
            size: 44
            color: Theme.white
        }

        Text {
            objectName: "noCameraText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font: Theme.headline
            color: Theme.white
            text: root.camera && root.camera.errorKey.length > 0 ? qsTrId(root.camera.errorKey) : ""
        }
    }

    Text {
        objectName: "simulatedCameraNote"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 2 * Theme.padding
        visible: root.camera !== null && root.camera.simulated
        font: Theme.footnote
        color: Theme.white
        text: qsTrId("camera_simulated")
    }
}
