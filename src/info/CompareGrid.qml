import QtQuick
import Ostrel.Data
import Ostrel.Info

// The compare tab's grid, typed so that its tiles and footer, which the grid makes in contexts of their own,
// reach the controller and report taps through it rather than through the page's ids.
GridView {
    /// The tab's controller: the tiles, the picks, the text colour.
    property CompareProductsController controller
    /// The client the tiles' pictures are loaded through.
    property OpenFoodFactsClient lookupClient

    /// The "compare" link under the grid was tapped.
    signal badgesRequested
}
