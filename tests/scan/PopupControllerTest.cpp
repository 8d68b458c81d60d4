#include "scan/PopupController.h"

#include "FixtureProducts.h"
#include "data/ProductViewModel.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(PopupControllerTest, EveryWayOutHidesThePopupFirstAndOnlyTryIngredientScanGoesOn)
{
    struct Case
    {
        const char *what;
        bool tryIngredientScan;
        bool hostAction;
        int expectedTab;
        int expectedRequests;
    };
    const Case cases[] = {
        {"close", false, true, 1, 0},
        {"close without a host action", false, false, 1, 0},
        {"ingredient scan with the host's action", true, true, 1, 1},
        {"ingredient scan without one", true, false, PopupController::ingredientScanTab, 0},
    };
    QTemporaryDir folder;
    fixtures::FixtureStore store(folder.path(), {});
    ProductViewModel &model = store.productViewModel();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PopupController popup;
        popup.setProductViewModel(&model);
        popup.setSelectedTab(1);
        popup.setHasIngredientScanAction(c.hostAction);
        model.setShowingPopup(true);
        // The host's action runs with the pop-up already hidden.
        bool hiddenWhenRequested = false;
        int requests = 0;
        QObject::connect(&popup, &PopupController::ingredientScanRequested, [&] {
            hiddenWhenRequested = !model.showingPopup();
            ++requests;
        });

        if (c.tryIngredientScan)
            popup.tryIngredientScan();
        else
            popup.dismiss();

        EXPECT_FALSE(model.showingPopup());
        EXPECT_EQ(popup.selectedTab(), c.expectedTab);
        EXPECT_EQ(requests, c.expectedRequests);
        if (c.expectedRequests > 0) {
            EXPECT_TRUE(hiddenWhenRequested);
        }
    }
}

} // namespace
} // namespace ostrel
