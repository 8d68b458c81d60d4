#include "scan/tab/PopupController.h"

#include "FixtureProducts.h"
#include "data/ProductViewModel.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(PopupControllerTest, EveryWayOutHidesThePopupFirstAndEachIngredientScanTapAsksOnce)
{
    struct Case
    {
        const char *what;
        QList<bool> taps; // true: "try_ingredient_scan", false: "close"
        int expectedRequests;
    };
    const Case cases[] = {
        {"close", {false}, 0},
        {"ingredient scan", {true}, 1},
        // The pop-up comes again for the next code that is not found; every tap asks again.
        {"ingredient scan, twice", {true, true}, 2},
        {"close, then ingredient scan", {false, true}, 1},
    };
    QTemporaryDir folder;
    fixtures::FixtureStore store(folder.path(), {});
    ProductViewModel &model = store.productViewModel();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PopupController popup;
        popup.setProductViewModel(&model);
        // The host's answer comes with the pop-up already hidden.
        int hiddenWhenRequested = 0;
        int requests = 0;
        QObject::connect(&popup, &PopupController::ingredientScanRequested, [&] {
            hiddenWhenRequested += model.showingPopup() ? 0 : 1;
            ++requests;
        });

        for (const bool tryIngredientScan : c.taps) {
            model.setShowingPopup(true);
            if (tryIngredientScan)
                popup.tryIngredientScan();
            else
                popup.dismiss();
            EXPECT_FALSE(model.showingPopup());
        }

        EXPECT_EQ(requests, c.expectedRequests);
        EXPECT_EQ(hiddenWhenRequested, requests);
    }
}

} // namespace
} // namespace ostrel
