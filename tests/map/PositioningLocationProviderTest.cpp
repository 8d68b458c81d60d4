#include "map/PositioningLocationProvider.h"

#include "map/VeganMapViewModel.h"
#include "platform/Console.h"

#include <QCoreApplication>
#include <QGeoPositionInfoSource>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <memory>

namespace ostrel {
namespace {

using Authorization = LocationProvider::Authorization;

/// A position source whose reports the test sends; it records the update requests.
class FakePositionSource : public QGeoPositionInfoSource
{
public:
    FakePositionSource()
        : QGeoPositionInfoSource(nullptr)
    { }

    [[nodiscard]] QGeoPositionInfo lastKnownPosition(bool = false) const override { return {}; }
    [[nodiscard]] PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    [[nodiscard]] int minimumUpdateInterval() const override { return 1000; }
    [[nodiscard]] Error error() const override { return m_error; }
    void startUpdates() override { }
    void stopUpdates() override { }
    void requestUpdate(int timeout = 0) override { requestTimeouts.append(timeout); }

    void report(const QGeoCoordinate &coordinate) { emit positionUpdated(QGeoPositionInfo(coordinate, {})); }
    void fail(Error error)
    {
        m_error = error;
        emit errorOccurred(error);
    }

    QList<int> requestTimeouts;

private:
    Error m_error = NoError;
};

class PositioningLocationProviderTest : public ::testing::Test
{
protected:
    PositioningLocationProviderTest()
        : source(new FakePositionSource)
        , provider(source, nullptr)
    { }

    QPointer<FakePositionSource> source;
    PositioningLocationProvider provider;
};

TEST_F(PositioningLocationProviderTest, PermissionAskedGivesWhenInUseAndAPositionGivesTheLocation)
{
    EXPECT_EQ(provider.authorization(), Authorization::notDetermined);
    QSignalSpy authorizationChanges(&provider, &LocationProvider::authorizationChanged);
    provider.requestWhenInUseAuthorization();
    EXPECT_EQ(provider.authorization(), Authorization::authorizedWhenInUse);
    provider.requestWhenInUseAuthorization();
    EXPECT_EQ(authorizationChanges.count(), 1) << "asking again changes nothing";

    QSignalSpy locations(&provider, &LocationProvider::locationsUpdated);
    QSignalSpy failures(&provider, &LocationProvider::failed);
    provider.requestLocation();
    // One update, bounded, so a source that never answers ends as a timeout error.
    EXPECT_EQ(source->requestTimeouts, QList<int> {PositioningLocationProvider::requestTimeoutMs});
    source->report(QGeoCoordinate(48.8566, 2.3522));
    ASSERT_EQ(locations.count(), 1);
    EXPECT_EQ(locations.at(0).at(0).value<QList<QGeoCoordinate>>(), QList {QGeoCoordinate(48.8566, 2.3522)});
    EXPECT_EQ(failures.count(), 0);
}

TEST_F(PositioningLocationProviderTest, APositionWithoutCoordinateIsAFailureNotALocation)
{
    provider.requestWhenInUseAuthorization();
    QSignalSpy locations(&provider, &LocationProvider::locationsUpdated);
    QSignalSpy failures(&provider, &LocationProvider::failed);
    provider.requestLocation();
    source->report(QGeoCoordinate());
    EXPECT_EQ(locations.count(), 0);
    EXPECT_EQ(failures.count(), 1);
}

TEST_F(PositioningLocationProviderTest, SourceErrorsMapOntoDeniedOrAFailedRequest)
{
    struct Case
    {
        QGeoPositionInfoSource::Error error;
        Authorization authorization; ///< afterwards
        bool fails; ///< whether the request reports a failure
    };
    const Case cases[] = {
        // The only error that speaks of permission.
        {QGeoPositionInfoSource::AccessError, Authorization::denied, false},
        {QGeoPositionInfoSource::ClosedError, Authorization::authorizedWhenInUse, true},
        {QGeoPositionInfoSource::UnknownSourceError, Authorization::authorizedWhenInUse, true},
        {QGeoPositionInfoSource::UpdateTimeoutError, Authorization::authorizedWhenInUse, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.error));
        auto *fake = new FakePositionSource;
        PositioningLocationProvider subject(fake, nullptr);
        subject.requestWhenInUseAuthorization();
        subject.requestLocation();
        QSignalSpy authorizationChanges(&subject, &LocationProvider::authorizationChanged);
        QSignalSpy locations(&subject, &LocationProvider::locationsUpdated);
        QSignalSpy failures(&subject, &LocationProvider::failed);
        fake->fail(c.error);
        EXPECT_EQ(subject.authorization(), c.authorization);
        EXPECT_EQ(authorizationChanges.count(), c.authorization == Authorization::authorizedWhenInUse ? 0 : 1);
        EXPECT_EQ(failures.count(), c.fails ? 1 : 0);
        if (c.fails) {
            EXPECT_FALSE(failures.at(0).at(0).toString().isEmpty());
        }
        EXPECT_EQ(locations.count(), 0);

        // A refusal is not taken back by asking again: the user has to change it.
        subject.requestWhenInUseAuthorization();
        EXPECT_EQ(subject.authorization(), c.authorization);
    }
}

TEST_F(PositioningLocationProviderTest, TheSourceIsTakenOver)
{
    ASSERT_TRUE(source);
    EXPECT_EQ(source->parent(), &provider);
    auto *other = new FakePositionSource;
    QPointer<FakePositionSource> watched(other);
    delete new PositioningLocationProvider(other, nullptr);
    EXPECT_FALSE(watched);
}

TEST(PositioningLocationProviderWithoutSourceTest, GrantsWhatItCanAndEveryRequestFails)
{
    // What createDefaultSource() gives on a machine without a positioning plugin. Nothing refused anything, so
    // it is no refusal: the location simply cannot be had.
    PositioningLocationProvider provider(nullptr, nullptr);
    EXPECT_EQ(provider.authorization(), Authorization::notDetermined);
    QSignalSpy locations(&provider, &LocationProvider::locationsUpdated);
    QSignalSpy failures(&provider, &LocationProvider::failed);
    provider.requestWhenInUseAuthorization();
    EXPECT_EQ(provider.authorization(), Authorization::authorizedWhenInUse);
    provider.requestLocation();
    EXPECT_EQ(locations.count(), 0);
    ASSERT_EQ(failures.count(), 1);
    EXPECT_FALSE(failures.at(0).at(0).toString().isEmpty());
}

// Qt makes a geoclue source even where geoclue is missing, and a request to it fails only at its timeout: the
// provider asks first whether the service exists. A request made before the answer waits for it; where there is
// no service, it fails at once, never reaching the source.
TEST(PositioningLocationProviderServiceTest, ARequestWaitsForTheServiceCheckAndFailsAtOnceWithoutService)
{
    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "service present" : "service missing");
        auto *fake = new FakePositionSource;
        std::function<void(bool)> answer;
        PositioningLocationProvider provider(
            fake, nullptr, [&answer](QObject *, std::function<void(bool)> done) { answer = std::move(done); });
        ASSERT_TRUE(answer) << "the check starts with the provider";
        QSignalSpy failures(&provider, &LocationProvider::failed);
        provider.requestWhenInUseAuthorization();
        provider.requestLocation();
        EXPECT_TRUE(fake->requestTimeouts.isEmpty()) << "nothing is asked of the source before the answer";
        EXPECT_EQ(failures.count(), 0);

        answer(exists);
        EXPECT_EQ(fake->requestTimeouts.size(), exists ? 1 : 0);
        EXPECT_EQ(failures.count(), exists ? 0 : 1);
        // Later requests go by the answer at once.
        provider.requestLocation();
        EXPECT_EQ(fake->requestTimeouts.size(), exists ? 2 : 0);
        EXPECT_EQ(failures.count(), exists ? 0 : 2);
    }
}

// The bus is asked without waiting on it: the answer comes once, later, whatever this machine has (a test
// machine may have no system bus at all, which counts as no service).
TEST(PositioningLocationProviderServiceTest, TheGeoclueCheckAnswersOnceAndLater)
{
    QObject context;
    QList<bool> answers;
    PositioningLocationProvider::checkGeoclue(&context, [&answers](bool exists) { answers.append(exists); });
    EXPECT_TRUE(answers.isEmpty()) << "never from inside the call";
    ASSERT_TRUE(test::waitUntil([&] { return !answers.isEmpty(); }, std::chrono::seconds(30)));
    QCoreApplication::processEvents();
    EXPECT_EQ(answers.size(), 1);
}

// On the map: no service means the alert comes as soon as the bus has answered, not after the half-minute
// timeout, and no tile of the starting region is taken for the user's place.
TEST(PositioningLocationProviderServiceTest, WithoutServiceTheMapSaysSoAtOnce)
{
    const ConsoleCapture console;
    PositioningLocationProvider provider(
        new FakePositionSource, nullptr, [](QObject *context, std::function<void(bool)> done) {
            QTimer::singleShot(0, context, [done = std::move(done)] { done(false); });
        });
    VeganMapViewModel model;
    model.setLocationProvider(&provider);
    ASSERT_TRUE(test::waitUntil([&] { return model.hasAlert(); }, std::chrono::seconds(5)));
    EXPECT_EQ(model.alertItem()->title, QStringLiteral("location_unavailable_title"));
    EXPECT_TRUE(model.locationSettled());
    EXPECT_FALSE(model.located());
    EXPECT_EQ(console.lines().last(),
        QStringLiteral("Location manager failed with error: This machine has no positioning service."));
}

// What the map's model makes of each way the machine's positioning ends without a location: an alert that
// names the cause (a refusal, or no location to be had), never a silent stay on the default city, and never
// a search around a coordinate that is not one.
TEST(PositioningLocationProviderOnTheMapTest, EveryWayWithoutALocationRaisesTheAlertOfItsCause)
{
    enum class Ending
    {
        noSource,
        accessError,
        closedError,
        unknownSourceError,
        updateTimeout,
        positionWithoutCoordinate
    };
    struct Case
    {
        Ending ending;
        const char *title;
    };
    const Case cases[] = {
        {Ending::noSource, "location_unavailable_title"},
        {Ending::accessError, "location_access_denied"},
        {Ending::closedError, "location_unavailable_title"},
        {Ending::unknownSourceError, "location_unavailable_title"},
        {Ending::updateTimeout, "location_unavailable_title"},
        {Ending::positionWithoutCoordinate, "location_unavailable_title"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ending));
        const ConsoleCapture console;
        auto *fake = c.ending == Ending::noSource ? nullptr : new FakePositionSource;
        PositioningLocationProvider provider(fake, nullptr);
        VeganMapViewModel model;
        model.setLocationProvider(&provider);
        if (fake) {
            EXPECT_EQ(fake->requestTimeouts.size(), 1) << "permission was asked and a location requested";
            switch (c.ending) {
            case Ending::accessError:
                fake->fail(QGeoPositionInfoSource::AccessError);
                break;
            case Ending::closedError:
                fake->fail(QGeoPositionInfoSource::ClosedError);
                break;
            case Ending::unknownSourceError:
                fake->fail(QGeoPositionInfoSource::UnknownSourceError);
                break;
            case Ending::updateTimeout:
                fake->fail(QGeoPositionInfoSource::UpdateTimeoutError);
                break;
            case Ending::positionWithoutCoordinate:
                fake->report(QGeoCoordinate());
                break;
            case Ending::noSource:
                break;
            }
        }
        ASSERT_TRUE(model.alertItem());
        EXPECT_EQ(model.alertItem()->title, QString::fromLatin1(c.title));
        EXPECT_TRUE(model.locationSettled());
        EXPECT_EQ(model.region(), MapRegion::initial());
        EXPECT_EQ(model.runNumber(), 0);
    }
}

} // namespace
} // namespace ostrel
