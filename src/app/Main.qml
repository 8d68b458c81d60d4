import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Data
import Ostrel.Platform

// The application's single window, of phone proportions and resizable. Its root content is the onboarding
// until it is finished, then the main tab view with the shared view model: the switch happens in place, the
// moment the view model exists. Over both, the store's notice when the history cannot be kept and the settings'
// notice when the choices cannot be saved.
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

    Loader {
        id: rootContent

        objectName: "rootContent"
        anchors.fill: parent
        sourceComponent: Services.productViewModel ? mainTabs : onboarding
    }

    Component {
        id: mainTabs

        Navigation {
            productViewModel: Services.productViewModel
        }
    }
    Component {
        id: onboarding

        OnboardingView {}
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        z: 1

        StoreNoticeBanner {
            width: parent.width
        }
        SettingsNoticeBanner {
            width: parent.width
        }
    }
}
