import QtQuick
import Ostrel.Platform

// One section of the settings form: a small upper-case header, the rows on a white card with rounded
// corners, and an optional explanation under the card.
Column {
    id: root

    /// The header, localised.
    property string header
    /// The explanation under the card, localised; empty for none.
    property string footer
    /// The rows.
    default property alias rows: card.data

    spacing: 0

    Text {
        objectName: "sectionHeader"
        x: Theme.padding
        width: root.width - 2 * Theme.padding
        topPadding: 22
        bottomPadding: 7
        text: root.header
        font.pixelSize: Theme.footnote.pixelSize
        font.capitalization: Font.AllUppercase
        color: Theme.secondary
        wrapMode: Text.Wrap
    }
    Rectangle {
        width: root.width
        height: card.implicitHeight
        radius: 10
        color: Theme.systemBackground

        Column {
            id: card

            width: parent.width
        }
    }
    Text {
        objectName: "sectionFooter"
        visible: root.footer.length > 0
        x: Theme.padding
        width: root.width - 2 * Theme.padding
        topPadding: 7
        text: root.footer
        font: Theme.footnote
        color: Theme.secondary
        wrapMode: Text.Wrap
    }
}
