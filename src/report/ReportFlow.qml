import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Ostrel.Platform
import Ostrel.Product
import Ostrel.Report

// The correction report of one product detail screen: the form the report flag opens, the thanks after a
// report was sent, the alert after one was not, and the one-time introduction of the feature. The screen
// makes one and hands itself over; the flow follows its product, its flag and its introduction from there,
// and shows its sheets over the whole window.
Item {
    id: root

    objectName: "reportFlow"

    /// The detail screen this flow belongs to.
    property ProductDetailView screen
    /// Where reports go; the application's by default.
    property ReportSender reportSender: ReportServices.reportSender

    readonly property alias controller: controller
    /// The sheets and the alert, for tests and the screenshot tool.
    readonly property alias formSheet: formSheet
    readonly property alias successSheet: successSheet
    readonly property alias introductionSheet: introductionSheet
    readonly property alias failureAlert: failureAlert
    readonly property alias sendingNotice: sendingNotice

    ReportFlowController {
        id: controller

        product: root.screen ? root.screen.product : null
        detailController: root.screen ? root.screen.controller : null
        reportSender: root.reportSender
    }

    Connections {
        target: root.screen

        function onReportRequested() {
            controller.openForm();
        }
    }

    // The form; closed in any other way than its buttons, it keeps the draft.
    SheetPopup {
        id: formSheet

        objectName: "reportFormSheet"
        visible: controller.showReportSheet
        onAboutToHide: controller.showReportSheet = false
        onOpened: {
            const form = formSheet.contentObject as ReportSheetView;
            if (form)
                form.focusDetails();
        }
        onContentObjectChanged: {
            const form = formSheet.contentObject as ReportSheetView;
            if (form)
                form.flow = controller;
        }
        sheetContent: Component {
            ReportSheetView {}
        }
    }

    SheetPopup {
        id: successSheet

        objectName: "reportSuccessSheet"
        // Half of a short window (a 568-point one) is too little for the thanks and their button.
        medium: windowHeight >= 720
        visible: controller.showSuccessSheet
        onAboutToHide: controller.dismissSuccess()
        sheetContent: Component {
            SuccessSheetView {}
        }
    }

    Connections {
        target: successSheet.contentObject as SuccessSheetView

        function onDismissRequested() {
            controller.dismissSuccess();
        }
    }

    // However the introduction goes away, it is recorded as seen.
    SheetPopup {
        id: introductionSheet

        objectName: "reportIntroductionSheet"
        medium: true
        expandable: true
        visible: controller.showWhatsNewSheet
        onAboutToHide: if (controller.showWhatsNewSheet)
            controller.dismissIntroduction()
        sheetContent: Component {
            WhatsNewSheetView {}
        }
    }

    Connections {
        target: introductionSheet.contentObject as WhatsNewSheetView

        function onDismissRequested() {
            controller.dismissIntroduction();
        }
    }

    // A report on its way while its form is closed: said at the foot of the window until the answer comes (the
    // form, opened meanwhile, shows it on its submit button instead).
    Popup {
        id: sendingNotice

        objectName: "reportSendingNotice"
        parent: T.Overlay.overlay
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? parent.height - height - 24 : 0
        width: parent ? Math.min(implicitWidth, parent.width - 32) : implicitWidth
        modal: false
        focus: false
        closePolicy: Popup.NoAutoClose
        padding: 10
        leftPadding: 16
        rightPadding: 16
        visible: controller.sending && !controller.showReportSheet

        background: Rectangle {
            radius: height / 2
            color: Theme.systemBackground
            border.color: Theme.separator
        }

        contentItem: RowLayout {
            spacing: 8

            BusyIndicator {
                implicitWidth: 18
                implicitHeight: 18
                padding: 0
                running: sendingNotice.visible
            }
            Text {
                objectName: "reportSendingText"
                Layout.fillWidth: true
                text: qsTrId("report_sending_notice")
                font: Theme.footnote
                color: Theme.primary
                elide: Text.ElideRight
            }
        }
    }

    // The report was not sent: a title, a message saying why and "ok", centred over a dimmed window.
    Popup {
        id: failureAlert

        objectName: "reportFailureAlert"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        width: 270
        modal: true
        focus: true
        padding: 0
        closePolicy: Popup.CloseOnEscape
        visible: controller.showReportFailureAlert
        onAboutToHide: controller.dismissFailureAlert()

        T.Overlay.modal: Rectangle {
            color: Qt.rgba(0, 0, 0, 0.2)
        }

        enter: Transition {
            ParallelAnimation {
                NumberAnimation {
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: 200
                }
                NumberAnimation {
                    property: "scale"
                    from: 1.15
                    to: 1
                    duration: 200
                    easing.type: Easing.OutCubic
                }
            }
        }
        exit: Transition {
            NumberAnimation {
                property: "opacity"
                to: 0
                duration: 150
            }
        }

        background: Rectangle {
            radius: 14
            color: Qt.rgba(0.97, 0.97, 0.97, 0.98)
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Text {
                objectName: "reportFailureTitle"
                Layout.fillWidth: true
                Layout.topMargin: 19
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTrId(controller.failureTitleKey)
                font: Theme.headline
                color: Theme.primary
            }
            Text {
                objectName: "reportFailureMessage"
                Layout.fillWidth: true
                Layout.topMargin: 2
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 19
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: controller.formatted(qsTrId(controller.failureMessageKey), controller.failureMessageArguments)
                font: Theme.footnote
                color: Theme.primary
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 0.5
                color: Theme.separator
            }
            AbstractButton {
                id: alertOkButton

                objectName: "reportFailureOkButton"
                Layout.fillWidth: true
                implicitHeight: 44
                // The alert's only button has the keyboard as it shows: Return and Space take it, as they take
                // the form's buttons, besides Escape.
                focus: true
                Accessible.name: qsTrId("ok")
                onClicked: failureAlert.close()
                Keys.onReturnPressed: alertOkButton.clicked()
                Keys.onEnterPressed: alertOkButton.clicked()

                background: Rectangle {
                    radius: 14
                    color: alertOkButton.down ? Theme.withOpacity(Theme.gray, 0.2) : "transparent"
                }
                contentItem: Text {
                    text: qsTrId("ok")
                    font: Theme.body
                    color: Theme.blue
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
