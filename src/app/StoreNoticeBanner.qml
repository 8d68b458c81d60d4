import QtQuick
import Ostrel.App
import Ostrel.Data

// The window's word on a history that cannot be kept: a card at the top, above every screen, saying what is
// wrong and naming the file or folder, with a button to close it. It shows only while the notice has a message.
NoticeCard {
    id: root

    objectName: "storeNoticeBanner"

    /// The notice the banner shows; the application's store by default.
    readonly property alias notice: notice

    visible: notice.shown
    namePrefix: "storeNotice"
    message: notice.message
    detail: notice.detail
    onCloseClicked: notice.dismiss()

    StoreNotice {
        id: notice

        problem: Services.storeProblem
        filePath: Services.storeFilePath
        productViewModel: Services.productViewModel
    }
}
