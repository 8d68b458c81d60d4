import QtQuick
import QtQuick.Controls.Basic
import Ostrel.Platform

// One item of the main tab bar: the symbol above the localised title, black when unselected and
// pure blue when selected (the toolkit's plain blue, not the system blue).
TabButton {
    id: control

    /// The platform symbol name shown above the title.
    property string symbol
    /// Colour of symbol and title in the current state.
    readonly property color tint: control.checked ? Theme.pureBlue : Theme.black
    /// Least room between the title and the tab's edge, in points.
    readonly property real titleGap: 2
    readonly property int symbolSize: 25
    readonly property font titleFont: Theme.systemFont(10, Font.Medium)

    height: parent ? parent.height : implicitHeight
    padding: 0
    topPadding: 6
    bottomPadding: 4

    // The title's full width and height, measured outside the deferred content item.
    TextMetrics {
        id: titleMetrics

        font: control.titleFont
        text: control.text
    }

    // The symbol above the title. The content's implicit width is the title's full width, so the bar shares
    // its width out as it would for the full title; the title then fits the width it was given.
    contentItem: Item {
        implicitWidth: Math.max(control.symbolSize, Math.ceil(titleMetrics.advanceWidth))
        implicitHeight: control.symbolSize + 2 + Math.ceil(titleMetrics.height)

        SymbolIcon {
            objectName: control.objectName + "_icon"
            anchors.horizontalCenter: parent.horizontalCenter
            name: control.symbol
            color: control.tint
            size: control.symbolSize
        }
        // A narrow window gives each tab less than its title: the title shrinks down to 8 points to fit,
        // then is cut, and always keeps a gap of its own to the neighbouring titles.
        Text {
            objectName: control.objectName + "_title"
            anchors.horizontalCenter: parent.horizontalCenter
            y: control.symbolSize + 2
            width: Math.min(implicitWidth, Math.max(0, parent.width - 2 * control.titleGap))
            horizontalAlignment: Text.AlignHCenter
            text: control.text
            color: control.tint
            font: control.titleFont
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            elide: Text.ElideRight
        }
    }

    background: Item {}
}
