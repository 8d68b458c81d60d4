import QtQuick

// The platform's spring animation, given as it is described: a response (seconds, the period of
// the undamped oscillation) and a damping fraction (1 = critically damped, below 1 overshoots).
//
// SpringAnimation integrates in fixed steps of dt = 16 ms: velocity += spring * distance -
// damping * velocity, then position += velocity * dt. That is a linear recurrence with
// determinant 1 - damping and trace 2 - spring * dt - damping. Choosing both so that its two
// poles equal those of the described spring sampled every 16 ms (e^((-z w +- i w sqrt(1 - z^2)) dt),
// with w = 2 pi / response and z the damping fraction) makes the animation follow the described
// spring frame by frame: same overshoot, same time to peak. The naive stiffness * dt and
// damping * dt undershoot badly for short responses (no overshoot at all for response 0.2).
// There is no blend duration: it only shapes how a new spring takes over from one still in flight,
// and SpringAnimation always carries the current velocity into the new target.
// Used as a Behavior's animation or with an explicit `to`.
SpringAnimation {
    id: root

    /// Period of the undamped spring, in seconds (the platform's default spring: 0.55).
    property real response: 0.55
    /// Damping fraction: 1 settles without overshoot, smaller values overshoot (default 0.825).
    property real dampingFraction: 0.825

    readonly property real stepSeconds: 0.016
    readonly property real angularFrequency: 2 * Math.PI / Math.max(root.response, 0.01)
    readonly property real decayPerStep: Math.exp(-Math.max(root.dampingFraction, 0) * root.angularFrequency * root.stepSeconds)
    readonly property real oscillationPerStep: {
        let z = Math.max(root.dampingFraction, 0);
        let phase = root.angularFrequency * Math.sqrt(Math.abs(1 - z * z)) * root.stepSeconds;
        return z < 1 ? Math.cos(phase) : (Math.exp(phase) + Math.exp(-phase)) / 2;
    }

    spring: (1 + root.decayPerStep * root.decayPerStep - 2 * root.decayPerStep * root.oscillationPerStep) / root.stepSeconds
    damping: 1 - root.decayPerStep * root.decayPerStep
    // Scales and opacities move by fractions of one; the default 0.01 would stop them visibly early.
    epsilon: 0.0005
}
