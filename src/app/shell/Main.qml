import QtQuick
import QtQuick.Controls.Basic
import Ostrel.App
import Ostrel.Data
import Ostrel.Platform

// The application's single window, of phone proportions and resizable. Its root content is the onboarding
// until it is finished, then the main tab view with the shared view model: the switch happens in place, the
// moment the view model exists. Above both, the store's notice when the history cannot be kept and the settings'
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

    /// The shared view model; the application's by default. Null until onboarding is finished.
    property ProductViewModel productViewModel: AppServices.productViewModel

    // Under the notices while they show, so a notice never covers a screen's title or first card.
    Loader {
        id: rootContent

        objectName: "rootContent"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: notices.bottom
        anchors.topMargin: notices.height > 0 ? 8 : 0
        anchors.bottom: parent.bottom
        sourceComponent: window.productViewModel ? mainTabs : onboarding
    }

    Component {
        id: mainTabs

        // Its view model is the application's, as this window's.
        Navigation {}
    }
    Component {
        id: onboarding

        OnboardingView {}
    }

    Column {
        id: notices

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top

        StoreNoticeBanner {
            width: parent.width
        }
        SettingsNoticeBanner {
            width: parent.width
        }
    }
}
