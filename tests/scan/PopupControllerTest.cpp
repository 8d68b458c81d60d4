#include "scan/tab/PopupController.h"

#include "FixtureProducts.h"
#include "data/ProductViewModel.h"
#include "platform/Localisation.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// What the pop-up tells for each cause the scan tab raises it with: a product the database does not hold keeps
// the not-found texts; a lookup that failed says so and names its cause. Every key has an English text.
TEST(PopupControllerTest, TellsAProductNotFoundApartFromALookupThatFailedAndItsCause)
{
    const Localisation english(QStringLiteral("en"));
    struct Case
    {
        LookupFailure cause;
        bool failed;
        const char *titleKey;
        const char *messageKey;
        QString title; // in English; empty: only checked to exist
        QString message;
    };
    const Case cases[] = {
        {LookupFailure::notFound, false, "product_not_found_title", "product_not_found", QStringLiteral("Not found"),
            QStringLiteral("Product not found")},
        {LookupFailure::offline, true, "lookup_failed_title", "lookup_failed_offline", QStringLiteral("Lookup failed"),
            {}},
        {LookupFailure::unreachable, true, "lookup_failed_title", "lookup_failed_unreachable",
            QStringLiteral("Lookup failed"), {}},
        {LookupFailure::errorAnswer, true, "lookup_failed_title", "lookup_failed_error_answer",
            QStringLiteral("Lookup failed"), {}},
    };
    QTemporaryDir folder;
    fixtures::FixtureStore store(folder.path(), {});
    ProductViewModel &model = store.productViewModel();
    PopupController popup;
    popup.setProductViewModel(&model);
    // The pop-up must come up with its own words: they are in place when the flag rises.
    QString titleKeyWhenShown;
    QObject::connect(&model, &ProductViewModel::showingPopupChanged, [&] {
        if (model.showingPopup())
            titleKeyWhenShown = popup.titleKey();
    });
    // Each cause after each other one, so that every change of words is seen.
    for (const Case &previous : cases) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.messageKey) + " after " + previous.messageKey);
            model.showPopup(previous.cause);
            model.setShowingPopup(false);
            int changes = 0;
            const QMetaObject::Connection counting
                = QObject::connect(&popup, &PopupController::contentChanged, [&] { ++changes; });
            titleKeyWhenShown.clear();
            model.showPopup(c.cause);
            QObject::disconnect(counting);

            EXPECT_TRUE(model.showingPopup());
            EXPECT_EQ(changes, c.cause == previous.cause ? 0 : 1);
            EXPECT_EQ(titleKeyWhenShown, QLatin1String(c.titleKey));
            EXPECT_EQ(popup.cause() != LookupFailure::notFound, c.failed);
            EXPECT_EQ(popup.titleKey(), QLatin1String(c.titleKey));
            EXPECT_EQ(popup.messageKey(), QLatin1String(c.messageKey));
            const QString title = Localisation::text(c.titleKey);
            const QString message = Localisation::text(c.messageKey);
            EXPECT_NE(title, QLatin1String(c.titleKey)) << "no English text";
            EXPECT_NE(message, QLatin1String(c.messageKey)) << "no English text";
            EXPECT_EQ(title, c.title);
            if (!c.message.isEmpty()) {
                EXPECT_EQ(message, c.message);
            }
        }
    }

    // Without a view model there is nothing but the not-found pop-up.
    PopupController alone;
    EXPECT_EQ(alone.cause(), LookupFailure::notFound);
    EXPECT_EQ(alone.titleKey(), QStringLiteral("product_not_found_title"));
}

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
    // A failed lookup offers the same ways out as a product not found.
    for (const LookupFailure cause : {LookupFailure::notFound, LookupFailure::unreachable}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (cause == LookupFailure::notFound ? ", not found" : ", failed"));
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
                model.showPopup(cause);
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
}

} // namespace
} // namespace ostrel
