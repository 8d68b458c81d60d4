import QtQuick
import Ostrel.App
import Ostrel.Data
import Ostrel.Platform

// The window's word on settings that cannot be saved: a card at the top, over every screen, saying that the
// choices last only until Ostrel closes and naming the file or folder in the way, with a button to close it.
NoticeCard {
    id: root

    objectName: "settingsNoticeBanner"

    /// The settings store whose saving the notice follows, from the window.
    property SettingsStore settings
    /// The notice the banner shows.
    readonly property alias notice: notice

    visible: notice.shown
    namePrefix: "settingsNotice"
    message: notice.message
    detail: notice.detail
    onCloseClicked: notice.dismiss()

    SettingsNotice {
        id: notice

        settings: root.settings
    }
}
