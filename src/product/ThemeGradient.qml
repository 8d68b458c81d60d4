import QtQuick
import Ostrel.Data
import Ostrel.Platform

// The theme's three colours (top, middle, bottom) from top to bottom, behind a whole page: the home and scan
// tabs, the detail screen and the compare pages.
Rectangle {
    id: root

    /// The shared view model (the theme).
    property ProductViewModel productViewModel
    /// The colour of the whole page while there is no view model.
    property color fallbackColor: Theme.white

    gradient: Gradient {
        GradientStop {
            position: 0
            color: root.productViewModel ? root.productViewModel.gradientTop : root.fallbackColor
        }
        GradientStop {
            position: 0.5
            color: root.productViewModel ? root.productViewModel.gradientMiddle : root.fallbackColor
        }
        GradientStop {
            position: 1
            color: root.productViewModel ? root.productViewModel.gradientBottom : root.fallbackColor
        }
    }
}
