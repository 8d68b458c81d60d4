# The onboarding pager, its pages and its animation assets.
list(APPEND ostrel_app_sources
  OnboardingItem.h OnboardingItem.cpp
  OnboardingManager.h OnboardingManager.cpp
  OnboardingController.h OnboardingController.cpp
  OnboardingAnimationState.h
  OnboardingInfoController.h OnboardingInfoController.cpp
  OnboardingShadow.h OnboardingShadow.cpp
  FloatingParticles.h FloatingParticles.cpp)
list(APPEND ostrel_app_qml
  OnboardingView.qml
  OnboardingInfoView.qml
  OnboardingStagedValue.qml
  OnboardingGlow.qml
  CustomPageIndicator.qml
  FloatingParticlesView.qml)
list(APPEND ostrel_app_resources
  "animations/Animation - 1.json"
  "animations/Animation - 2.json"
  "animations/Animation - 3.json"
  images/onboard2.svg
  images/offline.svg)
