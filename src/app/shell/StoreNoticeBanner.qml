import QtQuick
import Ostrel.App
import Ostrel.Data

// The window's word on a history that cannot be kept: a card at the top, above every screen, saying what is
// wrong and naming the file or folder, with a button to close it. It shows only while the notice has a message.
NoticeCard {
    id: root

    objectName: "storeNoticeBanner"

    /// Why the store could not be opened (a PersistenceController.LoadProblem) and its file, from the window.
    property int storeProblem
    property string storeFilePath
    /// The shared view model, from the window; null until onboarding is finished.
    property ProductViewModel productViewModel
    /// The notice the banner shows.
    readonly property alias notice: notice

    visible: notice.shown
    namePrefix: "storeNotice"
    message: notice.message
    detail: notice.detail
    onCloseClicked: notice.dismiss()

    StoreNotice {
        id: notice

        problem: root.storeProblem
        filePath: root.storeFilePath
        productViewModel: root.productViewModel
    }
}
