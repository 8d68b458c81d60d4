import QtQuick
import Ostrel.Data
import Ostrel.Platform
import Ostrel.Scan

// The list of the scan tab's content, typed so that its header and cards, which the list makes in contexts
// of their own, reach the controller and report taps through it rather than through the page's ids.
ListView {
    /// The content's controller: the cards' model, the shopping list, the card fill.
    property ScanViewContentController controller
    /// The shared view model, for the shopping list.
    property ProductViewModel productViewModel
    /// The settings store, for the shopping list.
    property SettingsStore settings
    /// The client the cards' pictures are loaded through.
    property OpenFoodFactsClient lookupClient

    /// A card of the history or of the shopping list was tapped.
    signal productActivated(Product product)
    /// A history card asked for its menu.
    signal menuRequested(ScanHistoryCard card)
}
