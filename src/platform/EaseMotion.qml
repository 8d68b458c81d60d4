import QtQuick

// The platform's timing-curve animations, given by curve and duration in seconds. The curves are
// the platform's cubic Béziers: ease-in (0.42, 0, 1, 1), ease-out (0, 0, 0.58, 1) and ease-in-out
// (0.42, 0, 0.58, 1). The defaults are the platform's default animation (ease-in-out, 0.35 s).
NumberAnimation {
    id: root

    enum Curve {
        Linear,
        EaseIn,
        EaseOut,
        EaseInOut
    }

    /// The timing curve.
    property int curve: EaseMotion.EaseInOut
    /// Duration in seconds.
    property real seconds: 0.35

    duration: Math.round(root.seconds * 1000)
    // One Bézier for every curve: setting a curve switches the easing type to a spline anyway, and
    // control points on the diagonal make it exactly linear.
    easing.type: Easing.BezierSpline
    easing.bezierCurve: {
        switch (root.curve) {
        case EaseMotion.EaseIn:
            return [0.42, 0, 1, 1, 1, 1];
        case EaseMotion.EaseOut:
            return [0, 0, 0.58, 1, 1, 1];
        case EaseMotion.Linear:
            return [0, 0, 1, 1, 1, 1];
        default:
            return [0.42, 0, 0.58, 1, 1, 1];
        }
    }
}
