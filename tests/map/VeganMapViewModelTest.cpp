/*
 * Drives the map view model through search runs and location handovers with a scripted place
 * search, so each test decides when and how every search answers. A run is started by
 * centerOnLocation or a location report and sends each query of queries() against the region
 * around the user. It merges answers as they arrive and emits searchFinished once all have
 * answered, or at once when the first answer is a failure. A location provider settles the
 * location by its first answer: a report, a denial or a failure. Tests check places, region,
 * alerts, selection and the console lines the model prints.
 */
#include "map/VeganMapViewModel.h"

#include "map/FixedLocationProvider.h"

#include "FakeLocationProvider.h"
#include "WaitUntil.h"
#include "platform/Console.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace ostrel {
namespace {

using Type = VeganLocation::LocationType;
using Authorization = LocationProvider::Authorization;

/// Records every search and lets the test answer each one when it likes, honouring the backend's contract:
/// an answer whose context is gone is never delivered.
class FakePlaceSearch : public PlaceSearchBackend
{
public:
    // One recorded search; the context is held in a QPointer, which turns null once that object is
    // destroyed, and answer reads that as a dropped search.
    struct Pending
    {
        QString query;
        MapRegion region;
        QPointer<QObject> context;
        Callback done;
    };

    // Only records the search: nothing is answered until the test calls answer, so the test fixes
    // the order and timing of every answer.
    void search(const QString &query, const MapRegion &region, QObject *context, Callback done) override
    {
        m_pending.push_back({query, region, context, std::move(done)});
    }

    /// Answers search `index` (in the order they were started); returns whether it was delivered.
    bool answer(int index, const PlaceSearchResult &result)
    {
        // vector::at throws on a bad index, so a wrong index in a test fails loudly instead of
        // reading past the end.
        Pending &pending = m_pending.at(static_cast<size_t>(index));
        // A null context means the object the model gave is gone; the answer is withheld and false
        // returned, which tests use to prove a search was dropped.
        if (!pending.context)
            return false;
        pending.done(result);
        return true;
    }
    /// Delivers regardless of the context, as a careless backend would.
    void answerIgnoringContext(int index, const PlaceSearchResult &result)
    {
        // Skipping the context check lets a test prove the model itself ignores answers that
        // belong to an earlier run.
        m_pending.at(static_cast<size_t>(index)).done(result);
    }

    // Counts searches of every run together, so after one run of 14 queries the next run's
    // searches start at index 14.
    [[nodiscard]] int count() const { return static_cast<int>(m_pending.size()); }
    [[nodiscard]] const Pending &at(int index) const { return m_pending.at(static_cast<size_t>(index)); }

private:
    std::vector<Pending> m_pending;
};

// Items default to the store category, which with a plain name classifies as a shop.
PlaceSearchItem item(const QString &name, double latitude, double longitude,
    std::optional<PlaceCategory> category = PlaceCategory::store)
{
    return {name, category, latitude, longitude};
}

// No error text and a list make a successful answer; an empty list is a success that found
// nothing.
PlaceSearchResult items(QList<PlaceSearchItem> list)
{
    return {std::nullopt, std::move(list)};
}

// Error text and no list make a failed answer; the unreachable cases add a third field set to
// true.
PlaceSearchResult failure(const QString &text)
{
    return {text, std::nullopt};
}

// Keeps the model's order, since tests compare the order in which places are shown.
QStringList names(const QList<VeganLocation> &places)
{
    QStringList list;
    for (const VeganLocation &place : places)
        list << place.name;
    return list;
}

class VeganMapViewModelTest : public ::testing::Test
{
protected:
    VeganMapViewModelTest()
    {
        // The model sits in a unique_ptr so a test can destroy it mid-run, and it is declared
        // after search so it is destroyed first while the search it was handed still exists.
        model = std::make_unique<VeganMapViewModel>();
        model->setPlaceSearch(&search);
    }

    /// Answers every search from `first` on with nothing.
    void answerRestEmpty(int first)
    {
        // answer skips searches whose context is gone, so this is harmless after a run has ended.
        for (int i = first; i < search.count(); ++i)
            search.answer(i, items({}));
    }

    ConsoleCapture console;
    FakePlaceSearch search;
    std::unique_ptr<VeganMapViewModel> model;
};

TEST_F(VeganMapViewModelTest, StartsAtTheDefaultRegionWithNothingFound)
{
    EXPECT_EQ(model->region(), MapRegion::initial());
    EXPECT_TRUE(model->places().isEmpty());
    EXPECT_FALSE(model->hasSelectedLocation());
    EXPECT_FALSE(model->hasAlert());
    // No location provider is set, so nothing is located and nothing searched.
    EXPECT_EQ(search.count(), 0) << "no search before a location is known";
}

TEST_F(VeganMapViewModelTest, ARunSendsEveryQueryAroundTheUserAndMergesInAnswerOrder)
{
    // Centering puts the region around the point without animation and starts one run of 14
    // searches, one per query in queries() order.
    model->centerOnLocation(52.37, 4.89);
    EXPECT_EQ(model->region(), MapRegion::around(52.37, 4.89));
    EXPECT_FALSE(model->regionAnimated());
    ASSERT_EQ(search.count(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(search.at(i).query, VeganMapViewModel::queries().at(i));
        EXPECT_EQ(search.at(i).region, MapRegion::around(52.37, 4.89));
    }
    EXPECT_EQ(VeganMapViewModel::queries().at(13), QStringLiteral("caf\u00e9 v\u00e9gane"));
    EXPECT_TRUE(model->searching());

    // The spies are made after the run starts, so they count only what the answers cause.
    QSignalSpy finished(model.get(), &VeganMapViewModel::searchFinished);
    QSignalSpy published(model.get(), &VeganMapViewModel::locationsChanged);
    // Answers arrive out of order; the first answer to bring a place decides its id and type. Each answer that
    // brings a new place shows it at once; the region waits for the end of the run.
    search.answer(5,
        items({item(QStringLiteral("Kale Caf\u00e9"), 52.371, 4.891, PlaceCategory::store),
            item(QStringLiteral("Bio Markt"), 52.372, 4.892, PlaceCategory::foodMarket)}));
    // Kale Café has the store category, but its name holds Café, so it becomes a restaurant and
    // keeps that type.
    EXPECT_EQ(names(model->places()), QStringList({QStringLiteral("Kale Caf\u00e9"), QStringLiteral("Bio Markt")}));
    search.answer(0,
        items({item(QStringLiteral("Bio Markt"), 52.372, 4.892, PlaceCategory::restaurant),
            item(QStringLiteral("Bio Markt"), 52.38, 4.90, PlaceCategory::foodMarket)}));
    // The first Bio Markt of this answer has the same name and coordinate as the one already
    // shown, so it is dropped and keeps the first answer's type, shop. The second one at 52.38 is
    // new, making three places after two publications.
    EXPECT_EQ(model->places().size(), 3);
    EXPECT_EQ(published.count(), 2);
    // Search 5 already worked, so these failures are single failed queries. The answer with
    // neither error nor list is logged as no response, the nameless item gives no place and the
    // repeat of Kale Café adds nothing.
    search.answer(2, failure(QStringLiteral("boom")));
    search.answer(3, {std::nullopt, std::nullopt});
    search.answer(1, items({item(QString(), 52.0, 4.0)}));
    search.answer(4, items({item(QStringLiteral("Kale Caf\u00e9"), 52.371, 4.891)}));
    EXPECT_EQ(published.count(), 2) << "answers that add nothing new change nothing shown";
    EXPECT_TRUE(model->searching());
    EXPECT_EQ(model->region(), MapRegion::around(52.37, 4.89));
    EXPECT_TRUE(finished.isEmpty());
    // Answering searches 6 to 13 completes the run; the last answer ends it.
    answerRestEmpty(6);

    ASSERT_EQ(finished.count(), 1);
    EXPECT_FALSE(model->searching());
    ASSERT_EQ(names(model->places()),
        QStringList({QStringLiteral("Kale Caf\u00e9"), QStringLiteral("Bio Markt"), QStringLiteral("Bio Markt")}));
    EXPECT_EQ(model->places().at(0).type, Type::restaurant);
    EXPECT_EQ(model->places().at(1).type, Type::shop) << "the later restaurant-category duplicate was dropped";
    EXPECT_EQ(model->places().at(2).latitude, 52.38);
    EXPECT_FALSE(model->hasAlert());
    // At the end of a run that found places, the region moves with animation away from the plain
    // region around the user.
    EXPECT_TRUE(model->regionAnimated());
    EXPECT_NE(model->region(), MapRegion::around(52.37, 4.89));

    // The log names queries by their text and ends with the count of unique places.
    const QStringList lines = console.lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Starting search with query: veganes Gesch\u00e4ft")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Search error for 'vegan cafe': boom")));
    EXPECT_TRUE(lines.contains(QStringLiteral("No response received for query: veganistisch restaurant")));
    EXPECT_EQ(lines.last(), QStringLiteral("All searches completed. Found 3 unique locations"));
}

TEST_F(VeganMapViewModelTest, ARunThatFindsNothingRaisesTheNoResultsAlertAndKeepsTheRegion)
{
    model->centerOnLocation(48.85, 2.35);
    // Every search answers; none brings a place the map can show.
    for (int i = 0; i < search.count(); ++i)
        search.answer(i, i % 2 ? items({}) : items({item(QString(), 48.85, 2.35)}));
    EXPECT_TRUE(model->places().isEmpty());
    EXPECT_EQ(model->region(), MapRegion::around(48.85, 2.35));
    ASSERT_TRUE(model->alertItem());
    EXPECT_EQ(model->alertItem()->title, QStringLiteral("map_no_results_title"));
    EXPECT_EQ(model->alertItem()->message, QStringLiteral("map_no_results_message"));
    EXPECT_EQ(model->alertItem()->dismissButton.label, QStringLiteral("ok"));
    EXPECT_EQ(model->alertItem()->dismissButton.style, AlertItem::ButtonStyle::defaultStyle);
    EXPECT_FALSE(model->alertItem()->secondaryButton);
    EXPECT_EQ(console.lines().last(), QStringLiteral("All searches completed. Found 0 unique locations"));

    model->dismissAlert();
    EXPECT_FALSE(model->hasAlert());
}

// A failed search is never told as "nothing nearby": failing before any search of the run worked, it ends the
// run at once with the search alert (the other searches are dropped); failing after one worked, the run goes
// on, and ends with the search alert if it found nothing.
TEST_F(VeganMapViewModelTest, AFailedSearchIsToldAsAFailureNeverAsNothingFound)
{
    // Three kinds of failure: an error text, an answer with neither error nor list, and an
    // unreachable service flagged by the third field. Only the unreachable kind gets the
    // unavailable message; all share the same title.
    const PlaceSearchResult httpError = failure(QStringLiteral("The search service answered with HTTP status 500."));
    const PlaceSearchResult noAnswer {std::nullopt, std::nullopt};
    const PlaceSearchResult unreachable {QStringLiteral("Connection refused"), std::nullopt, true};
    struct Case
    {
        const char *why;
        QList<PlaceSearchResult> answers; // the first answers of the run, in order; the rest answer empty
        bool endsAtOnce;
        const char *message;
    };
    const Case cases[] = {
        {"HTTP error first", {httpError}, true, "map_search_failed_message"},
        {"no answer first", {noAnswer}, true, "map_search_failed_message"},
        {"unreachable first", {unreachable}, true, "map_search_unavailable_message"},
        {"an empty answer, then errors", {items({}), httpError, httpError}, false, "map_search_failed_message"},
        {"an empty answer, then a timeout", {items({}), unreachable}, false, "map_search_unavailable_message"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh fake and model for each case keep one case's dropped searches from answering
        // into the next.
        FakePlaceSearch fake;
        VeganMapViewModel viewModel;
        viewModel.setPlaceSearch(&fake);
        QSignalSpy finished(&viewModel, &VeganMapViewModel::searchFinished);
        viewModel.centerOnLocation(52.37, 4.89);
        for (int i = 0; i < c.answers.size(); ++i)
            fake.answer(i, c.answers.at(i));
        if (c.endsAtOnce) {
            EXPECT_EQ(finished.count(), 1);
            // A refused answer shows the context of each remaining search was gone once the run
            // ended at once.
            for (int i = 1; i < fake.count(); ++i)
                EXPECT_FALSE(fake.answer(i, items({item(QStringLiteral("Late"), 52.37, 4.89)}))) << i;
        } else {
            EXPECT_EQ(finished.count(), 0) << "a search of the run did work: the others go on";
            // After an empty answer the run goes on; once the rest answer empty it ends with
            // nothing found, yet the alert tells of the earlier failures.
            for (int i = static_cast<int>(c.answers.size()); i < fake.count(); ++i)
                fake.answer(i, items({}));
            EXPECT_EQ(finished.count(), 1);
        }
        EXPECT_FALSE(viewModel.searching());
        EXPECT_TRUE(viewModel.places().isEmpty());
        EXPECT_EQ(viewModel.region(), MapRegion::around(52.37, 4.89));
        ASSERT_TRUE(viewModel.alertItem());
        EXPECT_EQ(viewModel.alertItem()->title, QStringLiteral("map_search_unavailable_title"));
        EXPECT_EQ(viewModel.alertItem()->message, QString::fromLatin1(c.message));
        EXPECT_FALSE(viewModel.alertItem()->secondaryButton);
    }
}

TEST_F(VeganMapViewModelTest, OverlappingRunsEachEndWithTheirOwnSearches)
{
    QSignalSpy finished(model.get(), &VeganMapViewModel::searchFinished);
    model->centerOnLocation(52.37, 4.89);
    // This answer to the first run is logged as found even though the second run later replaces
    // what is shown.
    search.answer(0, items({item(QStringLiteral("Old Town Deli"), 52.37, 4.89)}));
    model->centerOnLocation(51.92, 4.48);
    // Two runs of 14 searches each; the first run's searches are still recorded at indices 0 to
    // 13.
    ASSERT_EQ(search.count(), 28);
    EXPECT_EQ(model->runNumber(), 2);

    // The first run's searches are dropped: a backend honouring the context never delivers them, and one
    // that does anyway is ignored.
    EXPECT_FALSE(search.answer(1, items({item(QStringLiteral("Late Old Result"), 52.37, 4.89)})));
    search.answerIgnoringContext(2, items({item(QStringLiteral("Stray Old Result"), 52.37, 4.89)}));
    EXPECT_EQ(finished.count(), 0) << "the first run never finishes on the second run's behalf";

    search.answer(14, items({item(QStringLiteral("Rotterdam Vegan"), 51.92, 4.48)}));
    answerRestEmpty(15);
    ASSERT_EQ(finished.count(), 1);
    // searchFinished carries the number of the run that ended, here the second.
    EXPECT_EQ(finished.first().first().toInt(), 2);
    // Only the second run's place is shown; the first run's Old Town Deli is gone.
    EXPECT_EQ(names(model->places()), QStringList({QStringLiteral("Rotterdam Vegan")}));
    EXPECT_TRUE(console.lines().contains(QStringLiteral("Found: Old Town Deli")));
}

TEST_F(VeganMapViewModelTest, DestroyingTheModelDropsSearchesInFlight)
{
    model->centerOnLocation(52.37, 4.89);
    search.answer(0, items({item(QStringLiteral("Kale"), 52.37, 4.89)}));
    // Destroying the model must leave every pending search with a dead context.
    model.reset();
    // The log is cleared after destruction, so only what late answers might print is checked.
    console.clear();
    for (int i = 1; i < search.count(); ++i)
        EXPECT_FALSE(search.answer(i, items({item(QStringLiteral("Late"), 52.37, 4.89)})));
    EXPECT_TRUE(console.lines().isEmpty());
}

TEST_F(VeganMapViewModelTest, DeniedOrRestrictedLocationRaisesTheTwoButtonAlertAndSearchesNothing)
{
    for (const Authorization refused : {Authorization::denied, Authorization::restricted}) {
        // A fresh provider and model for each refusal, while the shared search fake must stay
        // untouched by both.
        FakeLocationProvider provider;
        VeganMapViewModel viewModel;
        viewModel.setPlaceSearch(&search);
        viewModel.setLocationProvider(&provider);
        EXPECT_GE(provider.authorizationRequests, 1) << "handing the provider over asks for permission";
        provider.setAuthorization(refused);

        ASSERT_TRUE(viewModel.alertItem());
        const AlertItem &alert = *viewModel.alertItem();
        EXPECT_EQ(alert.title, QStringLiteral("location_access_denied"));
        EXPECT_EQ(alert.message, QStringLiteral("location_enable_settings"));
        EXPECT_EQ(alert.dismissButton.label, QStringLiteral("ok"));
        // OK is styled as cancel here, unlike the no-results alert, with opening the settings as
        // the second action.
        EXPECT_EQ(alert.dismissButton.style, AlertItem::ButtonStyle::cancel);
        ASSERT_TRUE(alert.secondaryButton);
        EXPECT_EQ(alert.secondaryButton->label, QStringLiteral("open_settings"));
        EXPECT_EQ(alert.secondaryButton->action, AlertItem::ButtonAction::openSettings);
        EXPECT_EQ(provider.locationRequests, 0);
        EXPECT_EQ(search.count(), 0);
        EXPECT_EQ(viewModel.region(), MapRegion::initial());

        QSignalSpy settings(&viewModel, &VeganMapViewModel::openSettingsRequested);
        // The second button emits openSettingsRequested once and closes the alert.
        viewModel.pressAlertSecondary();
        EXPECT_EQ(settings.count(), 1);
        EXPECT_FALSE(viewModel.hasAlert());
    }
}

TEST_F(VeganMapViewModelTest, GrantedPermissionAsksForALocationAndTheLatestReportStartsARun)
{
    FakeLocationProvider provider;
    model->setLocationProvider(&provider);
    EXPECT_EQ(provider.locationRequests, 0);
    provider.setAuthorization(Authorization::authorizedWhenInUse);
    // Permission being granted asks for exactly one location.
    EXPECT_EQ(provider.locationRequests, 1);

    emit provider.locationsUpdated({});
    EXPECT_EQ(search.count(), 0) << "an empty report does nothing";
    // From a report of several coordinates, the last one is used as the user's location.
    emit provider.locationsUpdated({QGeoCoordinate(1, 1), QGeoCoordinate(45.5, -73.6)});
    EXPECT_EQ(model->region(), MapRegion::around(45.5, -73.6));
    EXPECT_EQ(search.count(), 14);

    emit provider.failed(QStringLiteral("no fix"));
    // A failure after a location is known is only logged here.
    EXPECT_EQ(console.lines().last(), QStringLiteral("Location manager failed with error: no fix"));
    model->requestLocation();
    // requestLocation asks the provider again, raising the count from 1 to 2.
    EXPECT_EQ(provider.locationRequests, 2);
}

TEST_F(VeganMapViewModelTest, ALocationFailureBeforeAnyLocationSaysNoLocationCouldBeHad)
{
    FakeLocationProvider provider;
    model->setLocationProvider(&provider);
    provider.setAuthorization(Authorization::authorizedWhenInUse);
    // Permission alone does not settle the location.
    EXPECT_FALSE(model->locationSettled());
    emit provider.failed(QStringLiteral("no fix"));

    // Nothing refused the location: the alert names the real cause, with one button.
    EXPECT_TRUE(model->locationSettled());
    ASSERT_TRUE(model->alertItem());
    // The failure title differs from the denial alert, and only one button is offered.
    EXPECT_EQ(model->alertItem()->title, QStringLiteral("location_unavailable_title"));
    EXPECT_EQ(model->alertItem()->message, QStringLiteral("location_unavailable_message"));
    EXPECT_FALSE(model->alertItem()->secondaryButton);
    EXPECT_EQ(model->region(), MapRegion::initial());
    EXPECT_EQ(search.count(), 0);
}

TEST_F(VeganMapViewModelTest, TheLocationIsSettledByItsFirstAnswerOfEachHandover)
{
    enum class Answer
    {
        location,
        denial,
        failure
    };
    // For each of the three first answers, the location settles and locationSettledChanged fires
    // exactly once per handover.
    for (const Answer answer : {Answer::location, Answer::denial, Answer::failure}) {
        SCOPED_TRACE(static_cast<int>(answer));
        FakeLocationProvider provider;
        VeganMapViewModel viewModel;
        viewModel.setPlaceSearch(&search);
        EXPECT_FALSE(viewModel.locationSettled());
        QSignalSpy changes(&viewModel, &VeganMapViewModel::locationSettledChanged);
        viewModel.setLocationProvider(&provider);
        EXPECT_FALSE(viewModel.locationSettled()) << "waiting for the user's location";
        switch (answer) {
        case Answer::location:
            provider.setAuthorization(Authorization::authorizedWhenInUse);
            EXPECT_FALSE(viewModel.locationSettled()) << "permission alone is no location";
            emit provider.locationsUpdated({QGeoCoordinate(45.5, -73.6)});
            // The region is in place by the time the location counts as settled.
            EXPECT_EQ(viewModel.region(), MapRegion::around(45.5, -73.6));
            break;
        case Answer::denial:
            provider.setAuthorization(Authorization::denied);
            break;
        case Answer::failure:
            emit provider.failed(QStringLiteral("no fix"));
            break;
        }
        EXPECT_TRUE(viewModel.locationSettled());
        EXPECT_EQ(changes.count(), 1);
    }
}

TEST_F(VeganMapViewModelTest, AServiceThatCannotBeReachedEndsTheRunAtItsFirstAnswer)
{
    // The third field set to true marks a service that could not be reached.
    const PlaceSearchResult unreachable {QStringLiteral("Connection refused"), std::nullopt, true};
    QSignalSpy finished(model.get(), &VeganMapViewModel::searchFinished);
    model->centerOnLocation(52.37, 4.89);
    ASSERT_EQ(search.count(), 14);
    // The first answer of the run is unreachable, so the run ends at once with no search having
    // worked.
    search.answer(0, unreachable);

    ASSERT_EQ(finished.count(), 1);
    EXPECT_FALSE(model->searching());
    ASSERT_TRUE(model->alertItem());
    EXPECT_EQ(model->alertItem()->title, QStringLiteral("map_search_unavailable_title"));
    EXPECT_EQ(model->alertItem()->message, QStringLiteral("map_search_unavailable_message"));
    EXPECT_FALSE(model->alertItem()->secondaryButton);
    EXPECT_EQ(model->region(), MapRegion::around(52.37, 4.89));
    // The other searches are dropped: not one of them is delivered (a queued one is never sent).
    for (int i = 1; i < 14; ++i)
        EXPECT_FALSE(search.answer(i, items({item(QStringLiteral("Late"), 52.37, 4.89)}))) << i;
    EXPECT_TRUE(model->places().isEmpty());
    // The log names the failed query by its text.
    EXPECT_TRUE(console.lines().contains(QStringLiteral("Search error for 'vegan restaurant': Connection refused")));
}

TEST_F(VeganMapViewModelTest, AFailedSearchAfterOneWorkedIsOneFailedQuery)
{
    // Once a search of this run worked, a failed connection, a timeout or an error answer is a passing fault of
    // one search: the run goes on, and so do the places of an earlier run until this one brings its own.
    const PlaceSearchResult unreachable {QStringLiteral("timed out"), std::nullopt, true};
    model->centerOnLocation(52.37, 4.89);
    // A first run that shows Kale, so the second run has earlier places to keep.
    search.answer(0, items({item(QStringLiteral("Kale"), 52.371, 4.891)}));
    answerRestEmpty(1);
    ASSERT_EQ(names(model->places()), QStringList({QStringLiteral("Kale")}));

    QSignalSpy finished(model.get(), &VeganMapViewModel::searchFinished);
    model->centerOnLocation(52.37, 4.89);
    // An empty answer counts as a working search, so the failures that follow do not end the run.
    search.answer(14, items({}));
    search.answer(15, failure(QStringLiteral("HTTP 503")));
    search.answer(16, unreachable);
    EXPECT_TRUE(model->searching()) << "a search of this run did work";
    EXPECT_EQ(names(model->places()), QStringList({QStringLiteral("Kale")}));
    search.answer(17, items({item(QStringLiteral("Soy"), 52.372, 4.892)}));
    // The first answer of the run that brings a place replaces the earlier run's places.
    EXPECT_EQ(names(model->places()), QStringList({QStringLiteral("Soy")}));
    answerRestEmpty(18);
    ASSERT_EQ(finished.count(), 1);
    // The failures do not raise an alert at the end, since a search of this run worked and it
    // found a place.
    EXPECT_FALSE(model->hasAlert());
    EXPECT_EQ(names(model->places()), QStringList({QStringLiteral("Soy")}));
}

TEST_F(VeganMapViewModelTest, FixedLocationRunsASearchWithoutAnyPrompt)
{
    FixedLocationProvider provider(QGeoCoordinate(50.85, 4.35));
    model->setLocationProvider(&provider);
    // FixedLocationProvider reports through the event loop, so the test waits for the run to start
    // instead of checking at once.
    ASSERT_TRUE(test::waitUntil([&] { return search.count() == 14; }));
    EXPECT_EQ(model->region(), MapRegion::around(50.85, 4.35));
    EXPECT_FALSE(model->hasAlert());
}

TEST_F(VeganMapViewModelTest, SelectionFollowsPlaceEquality)
{
    model->centerOnLocation(52.37, 4.89);
    search.answer(0, items({item(QStringLiteral("Kale"), 52.371, 4.891), item(QStringLiteral("Soy"), 52.372, 4.892)}));
    answerRestEmpty(1);
    model->selectLocation(1);
    ASSERT_TRUE(model->selectedLocation());
    EXPECT_EQ(model->selectedLocation()->name, QStringLiteral("Soy"));
    EXPECT_TRUE(model->isSelected(1));
    EXPECT_FALSE(model->isSelected(0));
    // Soy came with the default store category, so it is a shop and its symbol is cart.
    EXPECT_EQ(model->selectedLocationMap().value(QStringLiteral("symbol")).toString(), QStringLiteral("cart"));

    // A new run brings the same place with a new id: it is still the selected one.
    model->centerOnLocation(52.37, 4.89);
    search.answer(14, items({item(QStringLiteral("Soy"), 52.372, 4.892)}));
    answerRestEmpty(15);
    // Soy comes back at index 0 with a new id and is still selected, since selection follows place
    // equality on name and coordinate, not the id.
    EXPECT_TRUE(model->isSelected(0));
    model->clearSelection();
    EXPECT_FALSE(model->hasSelectedLocation());
}

} // namespace
} // namespace ostrel
