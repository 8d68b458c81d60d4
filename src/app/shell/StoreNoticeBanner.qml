import QtQuick
import Ostrel.App
import Ostrel.Data

// The window's word on a history that cannot be kept: a card at the top, above every screen, saying what is
// wrong and naming the file or folder, with a button to close it. It shows only while the notice has a message.
NoticeCard {
    id: root

    objectName: "storeNoticeBanner"

    /// Why the store could not be opened (a PersistenceController.LoadProblem, as AppServices.storeProblem) and
    /// its file; the application's by default.
    property int storeProblem: AppServices.storeProblem
    property string storeFilePath: AppServices.storeFilePath
    /// The shared view model; the application's by default.
    property ProductViewModel productViewModel: AppServices.productViewModel
    /// The notice the banner shows; the application's store by default.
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
