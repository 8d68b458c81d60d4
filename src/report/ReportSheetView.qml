pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ostrel.Platform
import Ostrel.Report

// The report form: a header, the kind of problem, the status the user expects (for a wrong vegan status
// only), and a description, scrolling above submit and cancel, which stay at the bottom. Every value is the
// flow's draft; the form never closes itself. It opens at its top; when it leaves that place (the user going to
// the description) is the controller's decision.
Item {
    id: root

    objectName: "reportSheetView"

    /// The flow whose draft the form edits, and which answers submit and cancel.
    property ReportFlowController flow

    readonly property alias controller: controller
    /// How much of the form's top the sheet's grab handle lies over: the sections scroll below it, so nothing of
    /// them is drawn under the handle or at the sheet's very edge.
    property real handleInset: 22
    /// What the form keeps in view while its layout settles (a description growing, a note appearing below
    /// it): the place the user went to last, until they scroll. Null at the opening, which has its own place.
    property Item keptInView: null

    /// Puts the keyboard focus into the description, as each opening of the form does; where the description
    /// lies, it stays until the user goes there.
    function focusDetails() {
        detailsArea.forceActiveFocus();
    }

    /// Puts the form back where it stands once its layout changed: where it opened, or with what the user
    /// went to last in view.
    function settle() {
        if (controller.atOpening)
            placeAtOpening();
        else if (keptInView)
            reveal(keptInView);
    }

    /// Scrolls the form to its top, where it opens: the flag and the title in view whatever the window's size.
    function placeAtOpening() {
        scroll.contentY = 0;
    }

    /// Shows `item` (inside the scrolling sections) and keeps it in view as the layout settles.
    function keepInView(item) {
        controller.leaveOpening();
        keptInView = item;
        reveal(item);
    }

    /// The user scrolled: the form stays where they put it.
    function letGo() {
        controller.leaveOpening();
        keptInView = null;
    }

    /// Scrolls the form so `item` shows whole with some air around it, as far as the form can scroll.
    function reveal(item) {
        const top = item.mapToItem(scroll.contentItem, 0, 0).y;
        const bottom = top + item.height;
        const last = Math.max(0, scroll.contentHeight - scroll.height);
        if (bottom + Theme.padding > scroll.contentY + scroll.height)
            scroll.contentY = Math.min(last, bottom + Theme.padding - scroll.height);
        else if (top - Theme.padding < scroll.contentY)
            scroll.contentY = Math.max(0, top - Theme.padding);
    }

    ReportSheetController {
        id: controller

        flow: root.flow
        reasonCutPattern: qsTrId("report_details_cut")
        // The field with its count and the note of a cut below it.
        onRevealDetailsRequested: root.keepInView(detailsSection)
    }

    // Settles once, after every size change of this turn of the event loop has been made.
    Timer {
        id: settleLater

        interval: 0
        onTriggered: root.settle()
    }

    FontMetrics {
        id: bodyMetrics

        font: Theme.body
    }

    Flickable {
        id: scroll

        objectName: "reportFormScroll"
        anchors.top: parent.top
        anchors.topMargin: root.handleInset
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttonArea.top
        contentWidth: width
        contentHeight: sections.y + sections.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        onHeightChanged: settleLater.restart()
        onContentHeightChanged: settleLater.restart()
        onMovementStarted: root.letGo()

        ScrollBar.vertical: ScrollBar {
            onPressedChanged: if (pressed)
                root.letGo()
            policy: ScrollBar.AsNeeded
        }

        // The sections stack in columns, not in nested layouts: Qt 6.4's layouts keep the height a wrapped text
        // had at the width it was first given (the form is made at no width, inside its sheet) whenever a
        // nested layout ends up as tall as before, and leave that section's rows where they were. A column
        // places its rows by their heights as they are.
        Column {
            id: sections

            objectName: "reportFormContent"
            // On a wide window the form stays readable, centred.
            width: Math.max(0, Math.min(scroll.width - 2 * Theme.padding, Theme.readingWidth))
            x: Math.round((scroll.width - width) / 2)
            // 20 from the sheet's top edge, of which the handle's strip above the scrolling area takes its part.
            y: Math.max(0, 20 - root.handleInset)
            spacing: 24

            // Header.
            Column {
                width: parent.width
                spacing: 12

                Rectangle {
                    objectName: "reportFormIcon"
                    anchors.horizontalCenter: parent.horizontalCenter
                    implicitWidth: 70
                    implicitHeight: 70
                    radius: 35
                    color: Theme.withOpacity(Theme.red, 0.1)

                    SymbolIcon {
                        anchors.centerIn: parent
                        size: 30
                        name: "flag.fill"
                        color: Theme.red
                    }
                }
                Text {
                    id: title

                    objectName: "reportFormTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTrId("report_product")
                    font: Theme.systemFont(24, Font.Bold)
                    color: Theme.primary
                }
                Text {
                    objectName: "reportFormMessage"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTrId(controller.subtitleKey)
                    font: Theme.subheadline
                    color: Theme.secondary
                }
            }

            // Kind of problem.
            Column {
                width: parent.width
                spacing: 12

                Text {
                    objectName: "reportIssueTitle"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: qsTrId("report_issue_type")
                    font: Theme.headline
                    color: Theme.primary
                }

                Column {
                    width: parent.width
                    spacing: 10

                    Repeater {
                        id: issueRepeater

                        model: controller.issueRows

                        AbstractButton {
                            id: issueButton

                            required property var modelData
                            readonly property bool selected: issueButton.modelData.value === controller.selectedIssue

                            objectName: "reportIssue_" + issueButton.modelData.value
                            width: parent.width
                            padding: Theme.padding
                            implicitHeight: implicitContentHeight + topPadding + bottomPadding
                            // Reached by Tab; a tap on a choice leaves the keyboard in the description.
                            focusPolicy: Qt.TabFocus
                            enabled: !controller.sending
                            Accessible.name: qsTrId(issueButton.modelData.labelKey)
                            Accessible.checked: issueButton.selected
                            onClicked: {
                                controller.leaveOpening();
                                controller.selectIssue(issueButton.modelData.value);
                            }
                            onActiveFocusChanged: if (activeFocus)
                                root.keepInView(issueButton)
                            Keys.onReturnPressed: issueButton.clicked()
                            Keys.onEnterPressed: issueButton.clicked()

                            background: Rectangle {
                                radius: 12
                                color: issueButton.selected ? Theme.withOpacity(Theme.red, 0.1)
                                                                      : Theme.systemGray6
                                opacity: issueButton.down ? 0.7 : 1
                                border.width: issueButton.visualFocus ? 2 : 0
                                border.color: Theme.blue
                            }

                            contentItem: RowLayout {
                                spacing: 12

                                Item {
                                    Layout.preferredWidth: 28
                                    Layout.preferredHeight: 22

                                    SymbolIcon {
                                        anchors.centerIn: parent
                                        size: 20
                                        name: issueButton.modelData.symbol
                                        color: issueButton.selected ? Theme.red : Theme.secondary
                                    }
                                }
                                Text {
                                    Layout.fillWidth: true
                                    opacity: controller.sending ? 0.6 : 1
                                    text: qsTrId(issueButton.modelData.labelKey)
                                    font: Theme.withWeight(Theme.subheadline, Font.DemiBold)
                                    color: Theme.primary
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                }
                                SymbolIcon {
                                    objectName: "reportIssueMark"
                                    size: 20
                                    name: issueButton.selected ? "checkmark.circle.fill" : "circle"
                                    color: issueButton.selected ? Theme.red : Theme.secondary
                                }
                            }
                        }
                    }
                }
            }

            // Status the user expects, for a wrong vegan status only.
            Column {
                objectName: "reportExpectedStatusSection"
                visible: controller.showsExpectedStatus
                width: parent.width
                spacing: 12

                Text {
                    objectName: "reportExpectedStatusTitle"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: qsTrId("report_expected_status")
                    font: Theme.headline
                    color: Theme.primary
                }

                GridLayout {
                    width: parent.width
                    columns: 2
                    rowSpacing: 10
                    columnSpacing: 8

                    Repeater {
                        model: controller.expectedStatusOptions

                        AbstractButton {
                            id: statusButton

                            required property var modelData
                            readonly property bool selected: statusButton.modelData.value
                                === controller.selectedExpectedStatus

                            // A label that takes more than two lines at its size (a narrow window) is set at
                            // 80 % rather than broken inside a word or cut short.
                            readonly property font labelFont: Theme.withWeight(Theme.subheadline, Font.DemiBold)
                            readonly property font smallLabelFont: Theme.systemFont(
                                Math.round(Theme.subheadline.pixelSize * 0.8), Font.DemiBold)
                            readonly property bool fitted: labelProbe.lineCount <= 2

                            objectName: "reportExpected_" + statusButton.modelData.value
                            Layout.fillWidth: true
                            Layout.preferredWidth: 10
                            Layout.minimumHeight: 52
                            // A row's two choices stand as tall as its taller one.
                            Layout.fillHeight: true
                            focusPolicy: Qt.TabFocus
                            enabled: !controller.sending
                            // Half the width for a label of up to three words a line: "May contain animal
                            // products" needs every pixel of it.
                            padding: 12
                            horizontalPadding: 10
                            implicitHeight: Math.max(52, implicitContentHeight + topPadding + bottomPadding)
                            Accessible.name: qsTrId(statusButton.modelData.labelKey)
                            Accessible.checked: statusButton.selected
                            onClicked: {
                                controller.leaveOpening();
                                controller.selectExpectedStatus(statusButton.modelData.value);
                            }
                            onActiveFocusChanged: if (activeFocus)
                                root.keepInView(statusButton)

                            // The label as it would be set at its size, in the room it has beside the mark.
                            Text {
                                id: labelProbe

                                visible: false
                                width: Math.max(0, statusButton.availableWidth - 20 - 6)
                                text: qsTrId(statusButton.modelData.labelKey)
                                font: statusButton.labelFont
                                wrapMode: Text.WordWrap
                            }
                            Keys.onReturnPressed: statusButton.clicked()
                            Keys.onEnterPressed: statusButton.clicked()

                            background: Rectangle {
                                radius: 12
                                color: statusButton.selected ? Theme.withOpacity(Theme.red, 0.1)
                                                                       : Theme.systemGray6
                                opacity: statusButton.down ? 0.7 : 1
                                border.width: statusButton.visualFocus ? 2 : 0
                                border.color: Theme.blue
                            }

                            contentItem: RowLayout {
                                spacing: 6

                                SymbolIcon {
                                    size: 20
                                    name: statusButton.selected ? "checkmark.circle.fill" : "circle"
                                    color: statusButton.selected ? Theme.red : Theme.secondary
                                }
                                Text {
                                    Layout.fillWidth: true
                                    opacity: controller.sending ? 0.6 : 1
                                    text: qsTrId(statusButton.modelData.labelKey)
                                    font: statusButton.fitted ? statusButton.labelFont : statusButton.smallLabelFont
                                    color: Theme.primary
                                    wrapMode: Text.WordWrap
                                    maximumLineCount: 3
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }
            }

            // Description.
            Column {
                id: detailsSection

                width: parent.width
                spacing: 8

                Text {
                    objectName: "reportDetailsTitle"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: qsTrId("report_details_title")
                    font: Theme.headline
                    color: Theme.primary
                }

                Rectangle {
                    id: detailsField

                    objectName: "reportDetailsField"
                    width: parent.width
                    // From four to eight lines; beyond that the text scrolls inside the field.
                    height: Math.min(Math.max(detailsArea.contentHeight, 4 * bodyMetrics.lineSpacing),
                        8 * bodyMetrics.lineSpacing) + 2 * Theme.padding
                    radius: 12
                    color: Theme.systemGray6

                    ScrollView {
                        id: detailsScroll

                        anchors.fill: parent
                        anchors.margins: Theme.padding
                        contentWidth: availableWidth

                        TextArea {
                            id: detailsArea

                            objectName: "reportDetailsArea"
                            padding: 0
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            font: Theme.body
                            color: Theme.primary
                            readOnly: controller.sending
                            opacity: controller.sending ? 0.6 : 1
                            background: null
                            text: controller.reason
                            onTextChanged: {
                                if (text === controller.reason)
                                    return;
                                // A paste past the limit comes back cut: the cursor stays where the kept text
                                // ends, not at the start.
                                const at = cursorPosition;
                                controller.reason = text;
                                if (cursorPosition !== Math.min(at, length))
                                    cursorPosition = Math.min(at, length);
                            }
                            onActiveFocusChanged: if (activeFocus)
                                controller.detailsFocused(focusReason)
                            onReleased: controller.detailsClicked()
                            // Tab moves on, as everywhere else; a description needs no tab characters.
                            Keys.onTabPressed: event => {
                                const forward = !(event.modifiers & Qt.ShiftModifier);
                                detailsArea.nextItemInFocusChain(forward).forceActiveFocus(
                                    forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
                                event.accepted = true;
                            }
                            Keys.onBacktabPressed: event => {
                                detailsArea.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason);
                                event.accepted = true;
                            }
                            // The description has the keyboard from the opening on, while it may lie below
                            // the fold: what is typed must be seen.
                            Keys.onPressed: event => {
                                controller.detailsKeyPressed(event.key);
                                event.accepted = false;
                            }

                            // The field's own placeholder keeps to one line and is cut on a narrow window.
                            Text {
                                objectName: "reportDetailsPlaceholder"
                                x: detailsArea.leftPadding
                                y: detailsArea.topPadding
                                width: detailsArea.width - detailsArea.leftPadding - detailsArea.rightPadding
                                visible: detailsArea.length === 0 && detailsArea.preeditText.length === 0
                                text: qsTrId("report_reason_placeholder")
                                font: Theme.body
                                color: Theme.tertiary
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }

                RowLayout {
                    id: lengthRow

                    width: parent.width
                    visible: controller.showsReasonLength
                    spacing: 8

                    Text {
                        objectName: "reportDetailsCut"
                        Layout.fillWidth: true
                        visible: controller.reasonWasCut
                        wrapMode: Text.Wrap
                        text: controller.reasonCutText
                        font: Theme.caption
                        // The platform's orange reads at about 2:1 on the sheet: deepened to read as text there.
                        color: Theme.readableOn(Theme.orange, Theme.systemGray6)
                    }
                    Text {
                        objectName: "reportDetailsLength"
                        Layout.alignment: Qt.AlignRight | Qt.AlignTop
                        Layout.fillWidth: !controller.reasonWasCut
                        horizontalAlignment: Text.AlignRight
                        text: controller.reasonLengthText
                        font: Theme.caption
                        color: Theme.secondary
                    }
                }
            }
        }
    }

    // Submit and cancel, fixed below the scrolling sections.
    Rectangle {
        id: buttonArea

        objectName: "reportButtonArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        implicitHeight: buttons.implicitHeight + 12 + 20
        color: Theme.systemBackground

        ColumnLayout {
            id: buttons

            // As wide as the sections above, centred with them.
            width: sections.width
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 12
            spacing: 12

            // A build without a report chat cannot send: it says so where submit would be pressed.
            Rectangle {
                objectName: "reportNotSetUpNotice"
                visible: controller.showsNotSetUp
                Layout.fillWidth: true
                implicitHeight: noticeRow.implicitHeight + 2 * 12
                radius: 12
                color: Theme.withOpacity(Theme.blue, 0.08)

                RowLayout {
                    id: noticeRow

                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 10

                    SymbolIcon {
                        Layout.alignment: Qt.AlignTop
                        size: 20
                        name: "info.circle.fill"
                        color: Theme.blue
                    }
                    Text {
                        objectName: "reportNotSetUpText"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: qsTrId("report_not_set_up_notice")
                        font: Theme.footnote
                        color: Theme.primary
                    }
                }
            }

            ProminentButton {
                id: submitButton

                objectName: "reportSubmitButton"
                Layout.fillWidth: true
                focusPolicy: Qt.TabFocus
                textKey: controller.submitTextKey
                busy: controller.sending
                fill: controller.canSubmit || controller.sending ? Theme.redFill : Theme.grayFill
                enabled: controller.canSubmit
                onClicked: controller.submit()
                Keys.onReturnPressed: submitButton.clicked()
                Keys.onEnterPressed: submitButton.clicked()
            }

            AbstractButton {
                id: cancelButton

                objectName: "reportCancelButton"
                Layout.fillWidth: true
                focusPolicy: Qt.TabFocus
                padding: Theme.padding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                Accessible.name: qsTrId(controller.cancelTextKey)
                onClicked: controller.cancel()
                Keys.onReturnPressed: cancelButton.clicked()
                Keys.onEnterPressed: cancelButton.clicked()

                background: Rectangle {
                    radius: 14
                    color: Theme.systemGray5
                    opacity: cancelButton.down ? 0.7 : 1
                    border.width: cancelButton.visualFocus ? 2 : 0
                    border.color: Theme.blue
                }

                contentItem: Text {
                    text: qsTrId(controller.cancelTextKey)
                    font: Theme.headline
                    color: Theme.primary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
