import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Data
import Ostrel.Platform

// The application's single window, of phone proportions and resizable. Its root content is the onboarding
// until it is finished, then the main tab view with the shared view model: the switch happens in place, the
// moment the view model exists. Above both, the store's notice when the history cannot be kept.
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

    // Under the store's notice while it shows, so the notice never covers a screen's title or first card.
    Loader {
        id: rootContent

        objectName: "rootContent"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: storeNotice.visible ? storeNotice.bottom : parent.top
        anchors.bottom: parent.bottom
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

    StoreNoticeBanner {
        id: storeNotice

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: implicitHeight
    }
}
