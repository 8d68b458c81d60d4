# The home screen and its ring cards.
list(APPEND ostrel_app_sources home/HomeShares.h home/HomeShares.cpp home/HomeController.h home/HomeController.cpp)
list(APPEND ostrel_app_qml home/HomeView.qml home/HomeRingCard.qml home/HomeMapButton.qml home/HomeFactCard.qml
  home/HomeMapSheetContent.qml home/RingProgressView.qml)
