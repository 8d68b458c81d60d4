import QtQuick
import Ostrel.Platform

// One fact of the about section: a grey symbol in a 30-point column, the label, and the value at the trailing
// edge. The value is shown as it is (it is configuration or a version, never a key), and always whole: where
// the label and the value do not fit side by side (a narrow window, a long name), the value goes under the
// label and wraps there.
Item {
    id: root

    /// The platform symbol name drawn at the leading edge.
    property string icon
    /// The label, already localised.
    property string label
    /// The value, shown as it is.
    property string value

    // Where the label starts, after the symbol's column.
    readonly property real textX: 30 + Theme.spacing
    /// Whether the value stands under the label rather than beside it.
    readonly property bool stacked: root.textX + labelText.implicitWidth + Theme.spacing + valueText.implicitWidth
        > root.width

    implicitWidth: root.textX + labelText.implicitWidth + Theme.spacing + valueText.implicitWidth
    implicitHeight: root.stacked ? labelText.height + 2 + valueText.height
        : Math.max(22, labelText.height, valueText.height)

    SymbolIcon {
        x: (30 - width) / 2
        y: root.stacked ? (labelText.height - height) / 2 : (root.height - height) / 2
        name: root.icon
        color: Theme.gray
        size: 20
    }
    Text {
        id: labelText

        objectName: "infoRowLabel"
        x: root.textX
        y: root.stacked ? 0 : (root.height - height) / 2
        width: Math.min(implicitWidth, Math.max(0, root.width - root.textX))
        text: root.label
        font: Theme.body
        color: Theme.primary
        wrapMode: Text.Wrap
    }
    Text {
        id: valueText

        objectName: "infoRowValue"
        x: root.stacked ? root.textX : root.width - width
        y: root.stacked ? labelText.height + 2 : (root.height - height) / 2
        width: root.stacked ? Math.max(0, root.width - root.textX) : implicitWidth
        text: root.value
        textFormat: Text.PlainText
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        horizontalAlignment: root.stacked ? Text.AlignLeft : Text.AlignRight
        font: Theme.body
        color: Theme.secondary
    }
}
