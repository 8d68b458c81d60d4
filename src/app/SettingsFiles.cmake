# The settings screen and its mails.
list(APPEND ostrel_app_sources
  FeedbackMail.h FeedbackMail.cpp
  SettingsAvoidanceModel.h SettingsAvoidanceModel.cpp
  SettingsController.h SettingsController.cpp
)
list(APPEND ostrel_app_qml
  SettingsView.qml
  SettingsSection.qml
  SettingsRow.qml
  SettingsSwitch.qml
  SettingsSwatch.qml
  SettingsSwatchStrip.qml
  InfoRow.qml
  PreferenceToggleLabel.qml
  IconsPopoverView.qml
  AllergySheet.qml
  SettingsAllergySheet.qml
)
