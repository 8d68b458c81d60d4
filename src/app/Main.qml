import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Platform

// The application's single window: phone proportions, resizable, showing the main tab view.
ApplicationWindow {
    id: window

    objectName: "mainWindow"
    width: 390
    height: 844
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    title: "Ostrel"
    color: Theme.systemBackground

    Navigation {
        anchors.fill: parent
    }
}
