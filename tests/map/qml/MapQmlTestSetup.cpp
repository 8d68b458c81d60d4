#include "FixtureServices.h"
#include "LoopbackHttpServer.h"
#include "TestImages.h"

#include "map/FixedLocationProvider.h"
#include "map/MapProjection.h"
#include "map/PlaceSearchClient.h"
#include "map/TileFetcher.h"
#include "map/VeganLocation.h"

#include <algorithm>
#include <cstdlib>

#include <QGeoCoordinate>
#include <QImage>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Three places near the middle of Amsterdam in the search service's jsonv2 form, with an accented name, markup
// in another and a name too long for one line, and an item of a kind the map does not show.
const QByteArray kAmsterdamPlaces = R"([
 {"place_id":1,"osm_type":"node","osm_id":21,"lat":"52.3712","lon":"4.8925","category":"amenity",
  "type":"restaurant","name":"Café Groen","display_name":"Café Groen, Amsterdam"},
 {"place_id":2,"osm_type":"node","osm_id":22,"lat":"52.3660","lon":"4.8840","category":"shop",
  "type":"supermarket","name":"<b>Ekoplaza</b>","display_name":"Ekoplaza, Amsterdam"},
 {"place_id":4,"osm_type":"node","osm_id":24,"lat":"52.3730","lon":"4.8860","category":"amenity",
  "type":"cafe","name":"De Groene Keuken aan de Prinsengracht","display_name":"Prinsengracht, Amsterdam"},
 {"place_id":3,"osm_type":"node","osm_id":23,"lat":"52.3690","lon":"4.8880","category":"amenity",
  "type":"bank","name":"Groene Bank","display_name":"Groene Bank, Amsterdam"}
])";

/// Three places crowded together: the second lies a few metres south of the first, whose long name, set below
// its badge, would cover the second's badge; the third keeps the fitted region from zooming in all the way.
const QByteArray kCrowdedPlaces = R"([
 {"place_id":31,"osm_type":"node","osm_id":31,"lat":"52.37000","lon":"4.89000","category":"amenity",
  "type":"cafe","name":"The Plant-Based Breakfast Club of Jordaan","display_name":"Jordaan, Amsterdam"},
 {"place_id":32,"osm_type":"node","osm_id":32,"lat":"52.36975","lon":"4.89010","category":"shop",
  "type":"greengrocer","name":"Groenteboer Sam","display_name":"Groenteboer Sam, Amsterdam"},
 {"place_id":33,"osm_type":"node","osm_id":33,"lat":"52.37300","lon":"4.89500","category":"amenity",
  "type":"restaurant","name":"Café Groen","display_name":"Café Groen, Amsterdam"}
])";

// A location the test gives or refuses when it likes; until then the map waits for it.
class ManualLocationProvider : public ostrel::LocationProvider
{
    Q_OBJECT

public:
    using LocationProvider::LocationProvider;

    [[nodiscard]] Authorization authorization() const override { return m_authorization; }
    void requestWhenInUseAuthorization() override
    {
        if (m_authorization == Authorization::notDetermined)
            setAuthorization(Authorization::authorizedWhenInUse);
    }
    void requestLocation() override { }

    Q_INVOKABLE void report(double latitude, double longitude)
    {
        emit locationsUpdated({QGeoCoordinate(latitude, longitude)});
    }
    Q_INVOKABLE void deny() { setAuthorization(Authorization::denied); }

private:
    void setAuthorization(Authorization authorization)
    {
        m_authorization = authorization;
        emit authorizationChanged();
    }

    Authorization m_authorization = Authorization::notDetermined;
};

// A tile server and a place search service on loopback for the map's tests and pictures: plain tiles with a
// grid and their z/x/y written on them, around one place, so a picture shows where each tile went; search
// answers under /places (three places), /empty (none) and /held (three places, kept back until released).
class MapTileServerForTests : public QObject
{
    Q_OBJECT

public:
    MapTileServerForTests()
    {
        m_server.setAnswer("/places/search", {200, kAmsterdamPlaces});
        m_server.setAnswer("/empty/search", {200, "[]"});
        m_server.setAnswer("/crowded/search", {200, kCrowdedPlaces});
        ostrel::test::LoopbackHttpServer::Answer held {200, kAmsterdamPlaces};
        held.held = true;
        m_server.setAnswer("/held/search", held);
    }

    /// The real search client on the loopback service: `kind` is "places", "empty", "crowded" or "held". No pause
    /// between requests, so a run ends quickly.
    Q_INVOKABLE ostrel::PlaceSearchClient *makeSearchClient(const QString &kind)
    {
        auto *client = new ostrel::PlaceSearchClient(
            &m_network, QUrl(m_server.baseUrl().toString() + QLatin1Char('/') + kind), this);
        client->throttle().setInterval(std::chrono::milliseconds {0});
        client->throttle().setMaxConcurrent(4);
        QQmlEngine::setObjectOwnership(client, QQmlEngine::CppOwnership);
        return client;
    }

    /// A location fixed at the coordinate, as OSTREL_LOCATION gives.
    Q_INVOKABLE ostrel::FixedLocationProvider *makeFixedLocation(double latitude, double longitude)
    {
        auto *provider = new ostrel::FixedLocationProvider(QGeoCoordinate(latitude, longitude), this);
        QQmlEngine::setObjectOwnership(provider, QQmlEngine::CppOwnership);
        return provider;
    }

    /// A location the test answers by hand.
    Q_INVOKABLE ManualLocationProvider *makeManualLocation()
    {
        auto *provider = new ManualLocationProvider(this);
        QQmlEngine::setObjectOwnership(provider, QQmlEngine::CppOwnership);
        return provider;
    }

    /// Sends the held search answers.
    Q_INVOKABLE void releaseHeld() { m_server.releaseHeld(); }
    [[nodiscard]] Q_INVOKABLE int heldCount() const { return m_server.heldCount(); }

    /// How many of the tiles asked for since request number `since` lie within `radius` tiles of the
    /// coordinate, at their own zoom level.
    Q_INVOKABLE int tilesRequestedNear(double latitude, double longitude, int radius, int since) const
    {
        int near = 0;
        static const QRegularExpression path(QStringLiteral("^/tiles/(\\d+)/(\\d+)/(\\d+)\\.png$"));
        for (qsizetype i = since; i < m_server.requests().size(); ++i) {
            const QRegularExpressionMatch match
                = path.match(QString::fromLatin1(m_server.requests().at(i).encodedPath));
            if (!match.hasMatch())
                continue;
            const int z = match.captured(1).toInt();
            const ostrel::MapProjection::Tile middle
                = ostrel::MapProjection::tileAt(QGeoCoordinate(latitude, longitude), z);
            if (std::abs(match.captured(2).toInt() - middle.x) <= radius
                && std::abs(match.captured(3).toInt() - middle.y) <= radius)
                ++near;
        }
        return near;
    }

    /// Whether every fetcher made so far has nothing on the wire or waiting: a map of an earlier test may
    /// leave some that still go out after it is gone.
    [[nodiscard]] Q_INVOKABLE bool fetchersIdle() const
    {
        return std::all_of(m_fetchers.cbegin(), m_fetchers.cend(),
            [](const ostrel::TileFetcher *fetcher) { return fetcher->inFlightCount() + fetcher->queuedCount() == 0; });
    }

    /// How many searches reached the service, of one kind (as makeSearchClient takes it) or of all.
    Q_INVOKABLE int searchCount(const QString &kind = QString()) const
    {
        const QByteArray path = kind.isEmpty() ? QByteArray("/search") : '/' + kind.toLatin1() + "/search";
        return static_cast<int>(std::count_if(m_server.requests().cbegin(), m_server.requests().cend(),
            [&](const auto &request) { return request.encodedPath.endsWith(path); }));
    }

    /// A fetcher with a cache folder of its own, loading from the loopback server.
    Q_INVOKABLE ostrel::TileFetcher *makeFetcher()
    {
        auto *fetcher = new ostrel::TileFetcher(&m_network,
            m_server.baseUrl().toString() + QStringLiteral("/tiles/{z}/{x}/{y}.png"),
            m_cacheDir.path() + QStringLiteral("/%1").arg(m_fetchers.size()), this);
        m_fetchers.append(fetcher);
        return fetcher;
    }

    /// Serves every tile within `radius` tiles of the coordinate at zoom levels first..last.
    Q_INVOKABLE void serveAround(double latitude, double longitude, int first, int last, int radius)
    {
        for (int z = first; z <= last; ++z) {
            const ostrel::MapProjection::Tile middle
                = ostrel::MapProjection::tileAt(QGeoCoordinate(latitude, longitude), z);
            const int n = ostrel::MapProjection::tileCount(z);
            for (int x = middle.x - radius; x <= middle.x + radius; ++x) {
                for (int y = middle.y - radius; y <= middle.y + radius; ++y) {
                    if (x < 0 || y < 0 || x >= n || y >= n) {
                        continue;
                    }
                    m_server.setAnswer(QStringLiteral("/tiles/%1/%2/%3.png").arg(z).arg(x).arg(y).toLatin1(),
                        {200, tile(z, x, y), "image/png"});
                }
            }
        }
    }

    /// A place as the map hands it to QML.
    Q_INVOKABLE QVariantMap place(const QString &name, bool restaurant) const
    {
        ostrel::VeganLocation location;
        location.id = QUuid::createUuid();
        location.name = name;
        location.latitude = 52.37;
        location.longitude = 4.89;
        location.type
            = restaurant ? ostrel::VeganLocation::LocationType::restaurant : ostrel::VeganLocation::LocationType::shop;
        return location.toVariantMap();
    }

    /// Paths the server was asked for, in order.
    Q_INVOKABLE QStringList requestedPaths() const
    {
        QStringList paths;
        for (const auto &request : m_server.requests()) {
            paths.append(QString::fromLatin1(request.encodedPath));
        }
        return paths;
    }

private:
    static QByteArray tile(int z, int x, int y)
    {
        QImage image(256, 256, QImage::Format_RGB32);
        image.fill((x + y) % 2 ? QColor(0xf2, 0xef, 0xe6) : QColor(0xe6, 0xf0, 0xe1));
        QPainter painter(&image);
        painter.setPen(QColor(0xc8, 0xc2, 0xb0));
        painter.drawRect(0, 0, 255, 255);
        painter.setPen(QColor(0x88, 0x88, 0x88));
        painter.drawText(QRect(0, 0, 256, 256), Qt::AlignCenter, QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y));
        painter.end();
        return ostrel::test::pngBytes(image);
    }

    ostrel::test::LoopbackHttpServer m_server;
    QNetworkAccessManager m_network;
    QTemporaryDir m_cacheDir;
    QList<ostrel::TileFetcher *> m_fetchers;
};

} // namespace

void ostrelQmlTestSetup(QQmlEngine *engine)
{
    // Qt Quick merges touch moves that arrive between two frames, and how many it merges depends on how busy
    // the machine is; a pinch's zoom depends on the move at which the handler took over. Every move is
    // delivered as it comes, so a test's gesture gives the same zoom on any machine. Qt reads this once, at
    // the first touch event, which no test has sent yet.
    qputenv("QML_NO_TOUCH_COMPRESSION", "1");
    ostrel::test::FixtureServices::install(engine);
    static MapTileServerForTests *tileServer = nullptr;
    if (!tileServer) {
        tileServer = new MapTileServerForTests; // lives for the whole run, as the services do
        // A test-only type: the test executable has no QML module of its own to declare it in.
        qmlRegisterSingletonInstance("Ostrel.MapTest", 1, 0, "MapTileServer", tileServer);
    }
}

#include "MapQmlTestSetup.moc"
