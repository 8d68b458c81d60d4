import QtQuick
import Ostrel.App
import Ostrel.Report

// The tab view's sheet of what the release brings, opened and closed by its controller. However it goes away
// (its button, a drag, Escape), the release's news count as seen.
SheetPopup {
    id: sheet

    /// The controller that decides when the sheet shows.
    property WhatsNewController controller

    objectName: "whatsNewSheet"
    sheetContent: WhatsNewUpdateView {}
    // The rows are the controller's, for this build: made inside the sheet's component, the view cannot bind to
    // them itself.
    onContentObjectChanged: {
        const view = sheet.contentObject as WhatsNewUpdateView;
        if (view)
            view.features = Qt.binding(() => sheet.controller ? sheet.controller.features : []);
    }
    onClosed: {
        if (sheet.controller)
            sheet.controller.markSeen();
    }

    Connections {
        target: sheet.controller

        function onShowWhatsNewUpdateChanged() {
            if (sheet.controller.showWhatsNewUpdate)
                sheet.open();
            else
                sheet.close();
        }
    }
    Connections {
        target: sheet.contentObject
        ignoreUnknownSignals: true

        function onDismissRequested() {
            sheet.controller.dismiss();
        }
    }
}
