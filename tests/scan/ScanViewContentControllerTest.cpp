#include "scan/history/ScanViewContentController.h"

#include "FixtureProducts.h"
#include "data/ProductViewModel.h"
#include "platform/Console.h"
#include "platform/ManualMainQueue.h"
#include "scan/tab/ScanController.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// The invitation to a first scan and the loading overlay never lie over each other: while a lookup is under way
// the invitation steps aside, whatever the order in which the history and the lookup change.
TEST(ScanViewContentControllerTest, TheInvitationToAFirstScanStepsAsideWhileALookupIsUnderWay)
{
    struct Case
    {
        const char *what;
        bool emptyHistory;
        bool lookupPending;
        bool shows;
    };
    const Case cases[] = {
        {"empty history", true, false, true},
        {"empty history, lookup under way", true, true, false},
        {"history", false, false, false},
        {"history, lookup under way", false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        fixtures::FixtureStore store(
            folder.path(), c.emptyHistory ? QList<fixtures::FixtureProduct> {} : fixtures::handmadeProducts());
        // The lookup's state may come before the view model or after it.
        for (const bool pendingFirst : {true, false}) {
            ScanViewContentController content;
            int changes = 0;
            QObject::connect(&content, &ScanViewContentController::showingEmptyStateChanged, [&] { ++changes; });
            if (pendingFirst)
                content.setLookupPending(c.lookupPending);
            content.setProductViewModel(&store.productViewModel());
            content.setLookupPending(c.lookupPending);
            EXPECT_EQ(content.showingEmptyState(), c.shows);
            // Announced exactly when it changed from the start, where an empty history without a model shows it.
            EXPECT_EQ(changes, c.shows ? 0 : 1);
        }
    }
}

// The first lookup of a new user, as the scan tab drives it: the invitation gives way to the loading overlay, and
// comes back under the pop-up when the lookup finds nothing.
TEST(ScanViewContentControllerTest, TheFirstLookupHidesTheInvitationUntilItsAnswer)
{
    QTemporaryDir folder;
    fixtures::FixtureStore store(folder.path(), {});
    ManualMainQueue queue;
    const ConsoleCapture console;
    ScanController tab;
    tab.setProductViewModel(&store.productViewModel());
    ScanViewContentController content;
    content.setProductViewModel(&store.productViewModel());
    // As the page binds it.
    QObject::connect(
        &tab, &ScanController::showingLoadingViewChanged, [&] { content.setLookupPending(tab.showingLoadingView()); });
    ASSERT_TRUE(content.showingEmptyState());

    tab.handleScanResult(QStringLiteral("5000159407236"));
    EXPECT_TRUE(tab.showingLoadingView());
    EXPECT_FALSE(content.showingEmptyState());

    queue.runPending();
    EXPECT_FALSE(tab.showingLoadingView());
    EXPECT_TRUE(store.productViewModel().showingPopup());
    EXPECT_TRUE(content.showingEmptyState());

    // A cancelled lookup gives the invitation back at once.
    store.productViewModel().setShowingPopup(false);
    tab.handleScanResult(QStringLiteral("5000159407243"));
    EXPECT_FALSE(content.showingEmptyState());
    tab.cancelLoading();
    EXPECT_TRUE(content.showingEmptyState());
}

} // namespace
} // namespace ostrel
