# The settings screen and its mails.
list(APPEND ostrel_app_sources
  settings/FeedbackMail.h settings/FeedbackMail.cpp
  settings/SettingsAvoidanceModel.h settings/SettingsAvoidanceModel.cpp
  settings/SettingsController.h settings/SettingsController.cpp
)
list(APPEND ostrel_app_qml
  settings/SettingsView.qml
  settings/SettingsSection.qml
  settings/SettingsRow.qml
  settings/SettingsSwitch.qml
  settings/SettingsSwatch.qml
  settings/SettingsSwatchStrip.qml
  settings/InfoRow.qml
  settings/PreferenceToggleLabel.qml
  settings/IconsPopoverView.qml
  settings/AllergySheet.qml
  settings/SettingsAllergySheet.qml
)
