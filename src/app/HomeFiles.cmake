# The home screen and its ring cards.
list(APPEND ostrel_app_sources HomeShares.h HomeShares.cpp HomeController.h HomeController.cpp)
list(APPEND ostrel_app_qml HomeView.qml HomeRingCard.qml HomeMapButton.qml HomeFactCard.qml HomeMapSheetContent.qml
  RingProgressView.qml)
