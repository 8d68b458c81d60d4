# Root content, the store's and the settings' notices, the update sheet and the tab view's own steps.
list(APPEND ostrel_app_sources
  ApplicationRoot.h ApplicationRoot.cpp
  SettingsNotice.h SettingsNotice.cpp
  StoreNotice.h StoreNotice.cpp
  WhatsNewController.h WhatsNewController.cpp
)
list(APPEND ostrel_app_qml
  NoticeCard.qml
  SettingsNoticeBanner.qml
  StoreNoticeBanner.qml
  WhatsNewSheet.qml
  WhatsNewUpdateView.qml
)
# The window's icon, also installed for the desktop's launcher.
list(APPEND ostrel_app_resources icon/ostrel.svg)
