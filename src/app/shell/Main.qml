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
    property ProductViewModel productViewModel: ScreenServices.productViewModel
    /// The settings store whose saving the settings' notice follows; the application's by default.
    property SettingsStore settings: ScreenServices.settings
    /// Why the local store could not be opened (a PersistenceController.LoadProblem) and its file, for the
    /// store's notice; the application's by default.
    property int storeProblem: AppServices.storeProblem
    property string storeFilePath: AppServices.storeFilePath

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

    // At most a third of the window, scrolling beyond it: in a short window the notices leave the screen
    // below them room to be used, and each stays readable in full.
    Flickable {
        id: notices

        objectName: "noticeArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Math.min(noticeColumn.implicitHeight, Math.max(120, Math.round(window.height / 3)))
        contentWidth: width
        contentHeight: noticeColumn.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true

        ScrollIndicator.vertical: ScrollIndicator {
            active: notices.interactive
        }

        // More below: the notices fade out at the area's lower edge until they are scrolled to their end.
        Rectangle {
            objectName: "noticeAreaFade"
            parent: notices
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 24
            visible: notices.interactive && !notices.atYEnd
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Theme.withOpacity(window.color, 0)
                }
                GradientStop {
                    position: 1
                    color: window.color
                }
            }
        }

        Column {
            id: noticeColumn

            width: notices.width

            StoreNoticeBanner {
                width: parent.width
                storeProblem: window.storeProblem
                storeFilePath: window.storeFilePath
                productViewModel: window.productViewModel
            }
            SettingsNoticeBanner {
                width: parent.width
                settings: window.settings
            }
        }
    }
}
