#include "map/ConfiguredLocationProvider.h"

#include "map/PositioningLocationProvider.h"
#include "map/VeganMapViewModel.h"
#include "platform/Configuration.h"
#include "platform/Console.h"

#include "FakeLocationProvider.h"
#include "WaitUntil.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using Authorization = LocationProvider::Authorization;

/// Takes every search and never answers: the map stays searching.
class SilentPlaceSearch : public PlaceSearchBackend
{
public:
    void search(const QString &, const MapRegion &, QObject *, Callback) override { ++count; }
    int count = 0;
};

TEST(ConfiguredLocationProviderTest, AConfiguredLocationIsReadAtEveryAskAndWinsOverPositioning)
{
    std::optional<QGeoCoordinate> configured;
    QPointer<FakeLocationProvider> positioning;
    int made = 0;
    int reads = 0;
    ConfiguredLocationProvider provider(
        [&] {
            ++reads;
            return configured;
        },
        [&] {
            ++made;
            positioning = new FakeLocationProvider;
            return positioning.data();
        });
    QSignalSpy authorizationChanges(&provider, &LocationProvider::authorizationChanged);
    QSignalSpy locations(&provider, &LocationProvider::locationsUpdated);
    QSignalSpy failures(&provider, &LocationProvider::failed);

    // Nothing configured: the positioning is made when first asked, and answers.
    EXPECT_EQ(provider.authorization(), Authorization::notDetermined);
    EXPECT_EQ(made, 0);
    provider.requestWhenInUseAuthorization();
    ASSERT_EQ(made, 1);
    EXPECT_EQ(positioning->authorizationRequests, 1);
    positioning->setAuthorization(Authorization::denied);
    EXPECT_EQ(authorizationChanges.count(), 1);
    EXPECT_EQ(provider.authorization(), Authorization::denied);

    // One reading for the ask, none for the positioning's answer.
    EXPECT_EQ(reads, 1);

    // A location configured meanwhile counts at the next ask (a later turn of the event loop): nothing to grant,
    // and reported later (as a real answer would be) without asking the positioning.
    configured = QGeoCoordinate(52.37, 4.89);
    QCoreApplication::processEvents();
    EXPECT_EQ(provider.authorization(), Authorization::authorizedWhenInUse);
    provider.requestWhenInUseAuthorization();
    provider.requestLocation();
    EXPECT_EQ(locations.count(), 0);
    // The state and both requests of one ask share one reading.
    EXPECT_EQ(reads, 2);
    ASSERT_TRUE(test::waitUntil([&] { return locations.count() == 1; }));
    EXPECT_EQ(locations.at(0).at(0).value<QList<QGeoCoordinate>>(), QList<QGeoCoordinate>({{52.37, 4.89}}));
    EXPECT_EQ(positioning->authorizationRequests, 1);
    EXPECT_EQ(positioning->locationRequests, 0);

    // A late answer of the positioning would move the map off the configured location: it is not passed on.
    emit positioning->locationsUpdated({QGeoCoordinate(1, 1)});
    emit positioning->failed(QStringLiteral("late"));
    positioning->setAuthorization(Authorization::authorizedWhenInUse);
    EXPECT_EQ(locations.count(), 1);
    EXPECT_EQ(failures.count(), 0);
    EXPECT_EQ(authorizationChanges.count(), 1);
    EXPECT_EQ(reads, 2);

    // Taken out of the configuration again: the same positioning answers.
    configured.reset();
    provider.requestLocation();
    EXPECT_EQ(positioning->locationRequests, 1);
    EXPECT_EQ(made, 1);
}

TEST(ConfiguredLocationProviderTest, WithoutAnyPositioningEveryAskFails)
{
    ConfiguredLocationProvider provider([] { return std::optional<QGeoCoordinate>(); }, [] { return nullptr; });
    QSignalSpy failures(&provider, &LocationProvider::failed);
    provider.requestLocation();
    ASSERT_TRUE(test::waitUntil([&] { return failures.count() == 1; }));
    EXPECT_FALSE(failures.at(0).at(0).toString().isEmpty());
}

// The location alert tells the user to write a location into the configuration file and open the map again:
// that must work in the running program, which makes its provider once at start.
TEST(ConfiguredLocationProviderOnTheMapTest, ALocationWrittenIntoTheFileCountsAtTheNextOpening)
{
    const ConsoleCapture console;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ostrel.conf"));
    // The program's own composition: the configured location, else a machine without positioning.
    ConfiguredLocationProvider provider(
        [&]() -> std::optional<QGeoCoordinate> {
            if (const auto fixed = Configuration::readFixedLocation(path, {}))
                return QGeoCoordinate(fixed->latitude, fixed->longitude);
            return std::nullopt;
        },
        [] { return new PositioningLocationProvider(nullptr, nullptr); });
    SilentPlaceSearch search;

    {
        VeganMapViewModel first;
        first.setPlaceSearch(&search);
        first.setLocationProvider(&provider);
        ASSERT_TRUE(test::waitUntil([&] { return first.hasAlert(); }));
        EXPECT_EQ(first.alertItem()->title, QStringLiteral("location_unavailable_title"));
        EXPECT_EQ(first.region(), MapRegion::initial());
        EXPECT_EQ(search.count, 0);
    }

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[map]\nlocation = 48.85, 2.35\n");
    file.close();

    // The map opens again later, never in the event loop's turn that closed it.
    QCoreApplication::processEvents();
    VeganMapViewModel second;
    second.setPlaceSearch(&search);
    second.setLocationProvider(&provider);
    ASSERT_TRUE(test::waitUntil([&] { return second.region() == MapRegion::around(48.85, 2.35); }));
    EXPECT_FALSE(second.hasAlert());
    EXPECT_TRUE(second.searching());
    EXPECT_EQ(search.count, static_cast<int>(VeganMapViewModel::queries().size()));
}

} // namespace
} // namespace ostrel
