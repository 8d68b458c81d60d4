#include "MapShots.h"

#include "Screens.h"
#include "TestImages.h"

#include "map/MapProjection.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <functional>

namespace screenshots {

namespace {

// Places around the middle of Amsterdam in the search service's jsonv2 form: restaurants and shops, with
// one accented name and one long one, so the markers show both colours and how a name is cut.
const QByteArray kAmsterdamPlaces = R"([
 {"place_id":1,"osm_type":"node","osm_id":21,"lat":"52.3712","lon":"4.8925","category":"amenity",
  "type":"restaurant","name":"Café Groen","display_name":"Café Groen, Singel 12, Amsterdam"},
 {"place_id":2,"osm_type":"node","osm_id":22,"lat":"52.3660","lon":"4.8840","category":"shop",
  "type":"supermarket","name":"Ekoplaza","display_name":"Ekoplaza, Leidsestraat 5, Amsterdam"},
 {"place_id":3,"osm_type":"node","osm_id":23,"lat":"52.3745","lon":"4.8810","category":"amenity",
  "type":"cafe","name":"The Plant-Based Breakfast Club of Jordaan","display_name":"Jordaan, Amsterdam"},
 {"place_id":4,"osm_type":"node","osm_id":24,"lat":"52.3638","lon":"4.8990","category":"shop",
  "type":"greengrocer","name":"Groenteboer Sam","display_name":"Groenteboer Sam, Amsterdam"}
])";

// A plain tile of our own: a pale ground in a checkerboard of two tints with a thin grid, small enough that
// serving several hundred of them costs nothing.
QByteArray mapTile(bool dark)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(dark ? QColor(0xe6, 0xf0, 0xe1) : QColor(0xf2, 0xef, 0xe6));
    QPainter painter(&image);
    painter.setPen(QColor(0xc8, 0xc2, 0xb0));
    painter.drawRect(0, 0, 255, 255);
    painter.end();
    return ostrel::test::pngBytes(image);
}

// Serves a tile for every path within `radius` tiles of the coordinate at zoom levels first..last.
void serveTilesAround(
    ostrel::test::LoopbackHttpServer &server, const QGeoCoordinate &where, int first, int last, int radius)
{
    const QByteArray tiles[] = {mapTile(false), mapTile(true)};
    for (int z = first; z <= last; ++z) {
        const ostrel::MapProjection::Tile middle = ostrel::MapProjection::tileAt(where, z);
        const int n = ostrel::MapProjection::tileCount(z);
        for (int x = std::max(0, middle.x - radius); x <= std::min(n - 1, middle.x + radius); ++x) {
            for (int y = std::max(0, middle.y - radius); y <= std::min(n - 1, middle.y + radius); ++y)
                server.setAnswer(QStringLiteral("/tiles/%1/%2/%3.png").arg(z).arg(x).arg(y).toLatin1(),
                    {200, tiles[(x + y) % 2], "image/png"});
        }
    }
}

bool waitFor(const std::function<bool()> &condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < 5000)
        settle(20);
    return condition();
}

} // namespace

LoopbackMap::LoopbackMap()
{
    m_server.setAnswer("/places/search", {200, kAmsterdamPlaces});
    m_server.setAnswer("/empty/search", {200, "[]"});
    m_server.setAnswer("/failing/search", {500, R"({"error":"internal"})"});
    ostrel::test::LoopbackHttpServer::Answer held {200, kAmsterdamPlaces};
    held.held = true;
    m_server.setAnswer("/held/search", held);
    serveTilesAround(m_server, amsterdam, 11, 17, 3);
    // The model's starting region, shown when no location can be had.
    serveTilesAround(m_server, QGeoCoordinate(37.7749, -122.4194), 11, 14, 3);
    m_fetcher = std::make_unique<ostrel::TileFetcher>(
        &m_network, m_server.baseUrl().toString() + QStringLiteral("/tiles/{z}/{x}/{y}.png"), m_cache.path());
}

QVariantMap LoopbackMap::screenProperties(const QString &kind, const QGeoCoordinate &location)
{
    auto search = std::make_unique<ostrel::PlaceSearchClient>(
        &m_network, QUrl(m_server.baseUrl().toString() + QLatin1Char('/') + kind));
    // No pause between the queries of a run, so a picture waits for nothing.
    search->throttle().setInterval(std::chrono::milliseconds {0});
    search->throttle().setMaxConcurrent(4);
    m_searches.push_back(std::move(search));
    m_locations.push_back(std::make_unique<ostrel::FixedLocationProvider>(location));
    return {{QStringLiteral("tileFetcher"), QVariant::fromValue<QObject *>(m_fetcher.get())},
        {QStringLiteral("searchClient"), QVariant::fromValue<QObject *>(m_searches.back().get())},
        {QStringLiteral("locationProvider"), QVariant::fromValue<QObject *>(m_locations.back().get())}};
}

void renderMap(Screens &shots, QQuickWindow *window)
{
    LoopbackMap services;
    const auto show = [&](const QString &kind, const QGeoCoordinate &location) -> QObject * {
        // The screen before goes first, so it no longer listens to the location or the search.
        shots.clear();
        settleAndDelete(50);
        QQuickItem *page = shots.show("showMap", services.screenProperties(kind, location));
        return page ? page->property("viewModel").value<QObject *>() : nullptr;
    };

    const QSize phone = window->size();
    // The application window's smallest size.
    const QSize smallest(320, 480);
    for (const QSize size : {phone, smallest}) {
        window->resize(size);
        const QString suffix = size == phone ? QString() : QStringLiteral("_min");
        settleAndDelete(100);

        QObject *model = show(QStringLiteral("places"), LoopbackMap::amsterdam);
        if (shots.check(model && waitFor([model] { return model->property("locations").toList().size() == 4; }),
                QStringLiteral("the map's markers"))) {
            // The fit around the places is animated after the last search, and the tiles of where it ends still
            // have to load.
            waitFor([model] { return !model->property("searching").toBool(); });
            settleAndDelete(900);
            shots.grab(QStringLiteral("map_markers") + suffix);
            // The southernmost place (the greengrocer), which the sheet would cover where the fit put it.
            QMetaObject::invokeMethod(model, "selectLocation", Q_ARG(int, 3));
            settleAndDelete(900);
            if (shots.check(model->property("hasSelectedLocation").toBool(), QStringLiteral("a place's sheet")))
                shots.grab(QStringLiteral("map_sheet") + suffix);
        }

        // The searches under way: the service holds its answers.
        model = show(QStringLiteral("held"), LoopbackMap::amsterdam);
        if (shots.check(model && waitFor([model] { return model->property("searching").toBool(); }),
                QStringLiteral("the map searching"))) {
            settleAndDelete(700);
            shots.grab(QStringLiteral("map_searching") + suffix);
        }
        services.releaseHeld();

        model = show(QStringLiteral("empty"), LoopbackMap::amsterdam);
        if (shots.check(model && waitFor([model] { return model->property("hasAlert").toBool(); }),
                QStringLiteral("the map's no-results alert"))) {
            settleAndDelete(500);
            shots.grab(QStringLiteral("map_no_results") + suffix);
        }

        // A location that can never be given, as a misconfigured one: the map tells the user so.
        model = show(QStringLiteral("places"), QGeoCoordinate());
        if (shots.check(model && waitFor([model] { return model->property("hasAlert").toBool(); }),
                QStringLiteral("the map's location alert"))) {
            settleAndDelete(500);
            shots.grab(QStringLiteral("map_location_alert") + suffix);
            // Closed, the alert leaves the screen saying the location is not known, over no city's tiles.
            QMetaObject::invokeMethod(model, "dismissAlert");
            settleAndDelete(500);
            shots.grab(QStringLiteral("map_location_unknown") + suffix);
        }

        // A search service that answers with an error: told as a failed search, at its first answer.
        model = show(QStringLiteral("failing"), LoopbackMap::amsterdam);
        if (shots.check(model && waitFor([model] { return model->property("hasAlert").toBool(); }),
                QStringLiteral("the map's search alert"))) {
            settleAndDelete(500);
            shots.grab(QStringLiteral("map_search_failed") + suffix);
        }
    }
    window->resize(phone);
    shots.clear();
    settleAndDelete(100);
}

} // namespace screenshots
