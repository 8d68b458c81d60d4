import QtQuick
import Ostrel.Data
import Ostrel.Platform

// The theme's two colours from top to bottom, behind a whole compare page.
Rectangle {
    id: root

    /// The shared view model (the theme).
    property ProductViewModel productViewModel

    gradient: Gradient {
        GradientStop {
            position: 0
            color: root.productViewModel ? root.productViewModel.gradientTop : Theme.white
        }
        GradientStop {
            position: 0.5
            color: root.productViewModel ? root.productViewModel.gradientMiddle : Theme.white
        }
        GradientStop {
            position: 1
            color: root.productViewModel ? root.productViewModel.gradientBottom : Theme.white
        }
    }
}
