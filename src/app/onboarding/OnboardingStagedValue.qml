import QtQuick
import Ostrel.App
import Ostrel.Platform

// One animated value of an onboarding page's entrance. The page's controller decides the target and how to get
// there (at once, with a spring, or eased out); this only runs the motion. A new move stops the one in flight,
// so an entrance replayed while the page still fades out starts from hidden at once.
QtObject {
    id: root

    /// The value shown now.
    property real value
    /// The spring of a Spring move: response in seconds and damping fraction.
    property real response: 0.5
    property real dampingFraction: 0.8
    /// Length in seconds of an EaseOut move.
    property real easeSeconds: 0.2

    readonly property SpringMotion spring: SpringMotion {
        target: root
        property: "value"
        response: root.response
        dampingFraction: root.dampingFraction
    }
    readonly property EaseMotion ease: EaseMotion {
        target: root
        property: "value"
        curve: EaseMotion.EaseOut
        seconds: root.easeSeconds
    }

    /// Moves to target by motion (an OnboardingInfoController.Motion).
    function moveTo(target: real, motion: int) {
        root.spring.stop();
        root.ease.stop();
        if (motion === OnboardingInfoController.Spring) {
            root.spring.to = target;
            root.spring.start();
        } else if (motion === OnboardingInfoController.EaseOut) {
            root.ease.to = target;
            root.ease.start();
        } else {
            root.value = target;
        }
    }
}
