# Root content, the store's and the settings' notices, the update sheet and the tab view's own steps.
list(APPEND ostrel_app_sources
  shell/ApplicationRoot.h shell/ApplicationRoot.cpp
  shell/WindowNotice.h shell/WindowNotice.cpp
  shell/SettingsNotice.h shell/SettingsNotice.cpp
  shell/StoreNotice.h shell/StoreNotice.cpp
  shell/WhatsNewController.h shell/WhatsNewController.cpp
)
list(APPEND ostrel_app_qml
  shell/NoticeCard.qml
  shell/SettingsNoticeBanner.qml
  shell/StoreNoticeBanner.qml
  shell/WhatsNewSheet.qml
  shell/WhatsNewUpdateView.qml
)
# The window's icon, also installed for the desktop's launcher.
list(APPEND ostrel_app_resources icon/ostrel.svg)
