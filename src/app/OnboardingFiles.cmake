# The onboarding pager, its pages and its animation assets.
list(APPEND ostrel_app_sources
  onboarding/OnboardingItem.h onboarding/OnboardingItem.cpp
  onboarding/OnboardingManager.h onboarding/OnboardingManager.cpp
  onboarding/OnboardingController.h onboarding/OnboardingController.cpp
  onboarding/OnboardingAnimationState.h
  onboarding/OnboardingInfoController.h onboarding/OnboardingInfoController.cpp
  onboarding/OnboardingShadow.h onboarding/OnboardingShadow.cpp
  onboarding/FloatingParticles.h onboarding/FloatingParticles.cpp)
list(APPEND ostrel_app_qml
  onboarding/OnboardingView.qml
  onboarding/OnboardingInfoView.qml
  onboarding/OnboardingStagedValue.qml
  onboarding/OnboardingGlow.qml
  onboarding/CustomPageIndicator.qml
  onboarding/FloatingParticlesView.qml)
list(APPEND ostrel_app_resources
  "animations/Animation - 1.json"
  "animations/Animation - 2.json"
  "animations/Animation - 3.json"
  images/onboard2.svg
  images/offline.svg)
