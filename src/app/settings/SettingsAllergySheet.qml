import QtQuick
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Report

// The settings tab's allergen sheet: made anew on each opening, so the allergen screen reads the stored choice
// afresh every time. The content gets its services when it is made, as the report flow's sheets do: Qt 6.4
// cannot instantiate a component bound to another file's context from the sheet's own loader.
SheetPopup {
    id: sheet

    /// The shared view model, handed to the allergen screen.
    property ProductViewModel productViewModel
    /// The settings store that keeps the choice.
    property SettingsStore settings
    /// The product the allergen screen searches.
    property Product product

    /// "cancel" or "done" was tapped.
    signal closeRequested

    sheetContent: Component {
        AllergySheet {}
    }
    onContentObjectChanged: {
        const content = sheet.contentObject as AllergySheet;
        if (!content)
            return;
        content.productViewModel = Qt.binding(() => sheet.productViewModel);
        content.settings = Qt.binding(() => sheet.settings);
        content.product = Qt.binding(() => sheet.product);
    }

    Connections {
        target: sheet.contentObject as AllergySheet

        function onCloseRequested() {
            sheet.closeRequested();
        }
    }
}
