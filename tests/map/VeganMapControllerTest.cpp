#include "map/VeganMapController.h"

#include "map/FixedLocationProvider.h"

#include "WaitUntil.h"
#include "platform/ColourContrast.h"
#include "platform/Console.h"
#include "platform/Theme.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace ostrel {
namespace {

using Authorization = LocationProvider::Authorization;

/// Answers every search at once (on the next turn of the event loop) with the items it was given.
class InstantPlaceSearch : public PlaceSearchBackend
{
public:
    void search(const QString &, const MapRegion &, QObject *context, Callback done) override
    {
        ++count;
        QTimer::singleShot(0, context, [items = answer, done = std::move(done)] { done({std::nullopt, items}); });
    }

    QList<PlaceSearchItem> answer;
    int count = 0;
};

/// A provider whose answers the test decides.
class ScriptedLocationProvider : public LocationProvider
{
public:
    [[nodiscard]] Authorization authorization() const override { return m_authorization; }
    void requestWhenInUseAuthorization() override { }
    void requestLocation() override { ++locationRequests; }

    void setAuthorization(Authorization authorization)
    {
        m_authorization = authorization;
        emit authorizationChanged();
    }

    int locationRequests = 0;

private:
    Authorization m_authorization = Authorization::notDetermined;
};

class VeganMapControllerTest : public ::testing::Test
{
protected:
    VeganMapControllerTest()
    {
        search.answer = {{QStringLiteral("Green Bowl"), PlaceCategory::restaurant, 52.371, 4.891},
            {QStringLiteral("Bio Markt"), PlaceCategory::foodMarket, 52.372, 4.892},
            {QStringLiteral("Soja Café"), PlaceCategory::cafe, 52.373, 4.893}};
        model.setPlaceSearch(&search);
        controller.setViewModel(&model);
    }

    /// Starts the model on a fixed location and waits for the first run to end.
    void locateAt(double latitude, double longitude)
    {
        fixed = std::make_unique<FixedLocationProvider>(QGeoCoordinate(latitude, longitude));
        QSignalSpy finished(&model, &VeganMapViewModel::searchFinished);
        model.setLocationProvider(fixed.get());
        ASSERT_TRUE(test::waitUntil([&] { return finished.count() >= 1; }));
    }

    ConsoleCapture console;
    InstantPlaceSearch search;
    VeganMapViewModel model;
    VeganMapController controller;
    std::unique_ptr<FixedLocationProvider> fixed;
};

TEST_F(VeganMapControllerTest, FollowsTheUserFromTheStartAndPlacesTheDotOnTheReportedLocation)
{
    EXPECT_TRUE(controller.followsUser());
    EXPECT_FALSE(controller.userLocation().isValid()) << "no dot before the first report";
    locateAt(52.37, 4.89);
    EXPECT_EQ(controller.userLocation(), QGeoCoordinate(52.37, 4.89));
}

TEST_F(VeganMapControllerTest, FollowsAProviderHandedOverAfterTheController)
{
    // The screen may set the provider before or after the controller gets its model; both must be watched.
    VeganMapViewModel lateModel;
    lateModel.setPlaceSearch(&search);
    VeganMapController lateController;
    FixedLocationProvider first(QGeoCoordinate(48.85, 2.35));
    lateModel.setLocationProvider(&first);
    lateController.setViewModel(&lateModel);
    ASSERT_TRUE(test::waitUntil([&] { return lateController.userLocation().isValid(); }));
    EXPECT_EQ(lateController.userLocation(), QGeoCoordinate(48.85, 2.35));

    // A replaced provider is no longer heard.
    FixedLocationProvider second(QGeoCoordinate(40.0, -3.7));
    lateModel.setLocationProvider(&second);
    ASSERT_TRUE(test::waitUntil([&] { return lateController.userLocation() == QGeoCoordinate(40.0, -3.7); }));
    emit first.locationsUpdated({QGeoCoordinate(1, 1)});
    EXPECT_EQ(lateController.userLocation(), QGeoCoordinate(40.0, -3.7));
}

TEST_F(VeganMapControllerTest, LocateMeFollowsAgainAndStartsANewSearchRun)
{
    locateAt(52.37, 4.89);
    const int runs = model.runNumber();
    const int searches = search.count;
    controller.setFollowsUser(false); // the user panned away
    QSignalSpy finished(&model, &VeganMapViewModel::searchFinished);
    controller.followUser();
    EXPECT_TRUE(controller.followsUser());
    ASSERT_TRUE(test::waitUntil([&] { return finished.count() >= 1; }));
    EXPECT_EQ(model.runNumber(), runs + 1);
    EXPECT_EQ(search.count, searches + static_cast<int>(VeganMapViewModel::queries().size()));
}

TEST_F(VeganMapControllerTest, MarkerColoursFollowTypeAndSelection)
{
    locateAt(52.37, 4.89);
    ASSERT_EQ(model.places().size(), 3);
    // The model's merge order decides the indices; find each place by name.
    const auto indexOf = [&](const QString &name) {
        for (qsizetype i = 0; i < model.places().size(); ++i)
            if (model.places().at(i).name == name)
                return static_cast<int>(i);
        return -1;
    };
    const int restaurant = indexOf(QStringLiteral("Green Bowl"));
    const int shop = indexOf(QStringLiteral("Bio Markt"));
    const int cafe = indexOf(QStringLiteral("Soja Café"));
    ASSERT_GE(restaurant, 0);
    ASSERT_GE(shop, 0);
    ASSERT_GE(cafe, 0);

    const struct
    {
        int selected;
        QColor restaurant, shop, cafe;
    } cases[] = {
        {-1, Theme::greenFill(), Theme::blue(), Theme::greenFill()},
        {restaurant, Theme::yellow(), Theme::blue(), Theme::greenFill()},
        {shop, Theme::greenFill(), Theme::yellow(), Theme::greenFill()},
    };
    for (const auto &c : cases) {
        model.selectLocation(c.selected);
        EXPECT_EQ(controller.markerColor(restaurant), c.restaurant) << "selected " << c.selected;
        EXPECT_EQ(controller.markerColor(shop), c.shop) << "selected " << c.selected;
        EXPECT_EQ(controller.markerColor(cafe), c.cafe) << "selected " << c.selected;
    }
    // The badges' white symbols are graphics: they need 3:1 on a type's colour.
    model.clearSelection();
    for (const int place : {restaurant, shop})
        EXPECT_GE(contrastRatio(Theme::white(), controller.markerColor(place)), 3.0) << "place " << place;
    model.selectLocation(shop);
    EXPECT_EQ(controller.selectedCoordinate(), QGeoCoordinate(52.372, 4.892));
    model.clearSelection();
    EXPECT_EQ(controller.markerColor(shop), Theme::blue()) << "closing the sheet restores the type colour";
    EXPECT_FALSE(controller.selectedCoordinate().isValid());
    EXPECT_FALSE(controller.markerColor(-1).isValid());
    EXPECT_FALSE(controller.markerColor(3).isValid());
}

TEST_F(VeganMapControllerTest, TheLocationAlertsSettingsButtonShowsTheConfigurationHint)
{
    ScriptedLocationProvider provider;
    model.setLocationProvider(&provider);
    provider.setAuthorization(Authorization::denied);
    ASSERT_TRUE(model.hasAlert());
    EXPECT_FALSE(controller.showsLocationHint());

    model.pressAlertSecondary();
    EXPECT_FALSE(model.hasAlert()) << "the button closes the alert";
    EXPECT_TRUE(controller.showsLocationHint());
    controller.dismissLocationHint();
    EXPECT_FALSE(controller.showsLocationHint());

    // The plain OK button closes the alert without the hint.
    provider.setAuthorization(Authorization::notDetermined);
    provider.setAuthorization(Authorization::denied);
    ASSERT_TRUE(model.hasAlert());
    model.dismissAlert();
    EXPECT_FALSE(controller.showsLocationHint());
}

TEST_F(VeganMapControllerTest, SaysWhatTheScreenWaitsFor)
{
    QSignalSpy changes(&controller, &VeganMapController::activityTextKeyChanged);
    EXPECT_EQ(controller.activityTextKey(), QString()) << "nothing asked yet";

    ScriptedLocationProvider provider;
    model.setLocationProvider(&provider);
    EXPECT_EQ(controller.activityTextKey(), QStringLiteral("map_locating"));
    provider.setAuthorization(Authorization::authorizedWhenInUse);
    EXPECT_EQ(controller.activityTextKey(), QStringLiteral("map_locating"));

    emit provider.locationsUpdated({QGeoCoordinate(52.37, 4.89)});
    EXPECT_EQ(controller.activityTextKey(), QStringLiteral("map_searching"));
    ASSERT_TRUE(test::waitUntil([&] { return !model.searching(); }));
    EXPECT_EQ(controller.activityTextKey(), QString());
    EXPECT_GE(changes.count(), 3);

    // A location that cannot be had ends the waiting too.
    ScriptedLocationProvider silent;
    model.setLocationProvider(&silent);
    EXPECT_EQ(controller.activityTextKey(), QStringLiteral("map_locating"));
    emit silent.failed(QStringLiteral("timed out"));
    EXPECT_EQ(controller.activityTextKey(), QString());
}

// Until a location is known the screen says it is not, once the question had its answer; a known location
// ends it, a later failure does not bring it back.
TEST_F(VeganMapControllerTest, SaysTheLocationIsNotKnownOnlyWhileNoneCame)
{
    enum class Answer
    {
        denial,
        failure,
        location
    };
    for (const Answer answer : {Answer::denial, Answer::failure, Answer::location}) {
        SCOPED_TRACE(static_cast<int>(answer));
        VeganMapViewModel viewModel;
        VeganMapController screen;
        screen.setViewModel(&viewModel);
        EXPECT_FALSE(screen.showsLocationUnknown()) << "nothing asked yet";
        ScriptedLocationProvider provider;
        QSignalSpy changes(&screen, &VeganMapController::showsLocationUnknownChanged);
        viewModel.setLocationProvider(&provider);
        EXPECT_FALSE(screen.showsLocationUnknown()) << "still waiting for the answer";
        switch (answer) {
        case Answer::denial:
            provider.setAuthorization(Authorization::denied);
            break;
        case Answer::failure:
            emit provider.failed(QStringLiteral("no positioning service"));
            break;
        case Answer::location:
            emit provider.locationsUpdated({QGeoCoordinate(52.37, 4.89)});
            break;
        }
        EXPECT_EQ(screen.showsLocationUnknown(), answer != Answer::location);
        EXPECT_EQ(viewModel.located(), answer == Answer::location);
        EXPECT_GE(changes.count(), 1);
        emit provider.failed(QStringLiteral("later failure"));
        EXPECT_EQ(screen.showsLocationUnknown(), answer != Answer::location);
    }
}

// A name gives way when it would cover another marker's (round) badge, and only then: its own badge, other
// names, the empty corner of a badge's square and an empty rectangle (a marker off the map) count for nothing.
TEST(VeganMapControllerGeometryTest, ANameGivesWayOnlyWhereItWouldCoverAnotherBadge)
{
    // Badges are 36 wide with the name below; markers in a column, one beside, some off the map.
    const QVariantList badges {QRectF(100, 100, 36, 36), QRectF(100, 150, 36, 36), QRectF(300, 100, 36, 36),
        QRectF(100, 400, 36, 36), QRectF(), QRectF()};
    const QVariantList names {
        QRectF(40, 140, 156, 34), // wide, over the badge below it
        QRectF(80, 190, 76, 20), // clear of every badge
        QRectF(260, 140, 116, 20), // touches only the first name
        QRectF(100, 436, 36, 20), // right under its own badge
        QRectF(), // not on the map
        QRectF(131, 131, 30, 10), // in the first badge's square, beside its disc
    };
    const QVariantList givingWay = VeganMapController::namesGivingWay(badges, names);
    EXPECT_EQ(givingWay, (QVariantList {true, false, false, false, false, false}));
    EXPECT_EQ(VeganMapController::namesGivingWay({}, {}), QVariantList {});
}

TEST(VeganMapControllerGeometryTest, OffsetToShowBringsAPointIntoTheAreaOnlyWhenItIsOutside)
{
    // The part of a 390 by 844 map between a 52 pt title bar and a sheet from 384 down, 40 pt to spare.
    const QRectF area(0, 52, 390, 332);
    struct Case
    {
        const char *why;
        QPointF position;
        QPointF offset;
    };
    const Case cases[] = {
        {"already in sight", {200, 150}, {0, 0}},
        {"under the sheet", {100, 600}, {95, -382}},
        {"too near the sheet's edge", {195, 360}, {0, -142}},
        {"under the title bar", {195, 60}, {0, 158}},
        {"off the right edge", {380, 200}, {-185, 18}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const QPointF offset = VeganMapController::offsetToShow(c.position, area, 40);
        EXPECT_DOUBLE_EQ(offset.x(), c.offset.x());
        EXPECT_DOUBLE_EQ(offset.y(), c.offset.y());
        if (!offset.isNull()) {
            EXPECT_EQ(c.position + offset, area.center()) << "moved to the middle of the area";
        }
    }
    // An area smaller than its margins still gets the point into its middle.
    EXPECT_EQ(VeganMapController::offsetToShow({10, 10}, QRectF(0, 0, 50, 50), 40), QPointF(15, 15));
}

} // namespace
} // namespace ostrel
