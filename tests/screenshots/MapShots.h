#pragma once

// The map in the screenshot tool: a tile server and a place search service on loopback, as the map's tests
// use, so the pictures show what a user sees (tiles, markers) without the network.

#include "LoopbackHttpServer.h"

#include "map/FixedLocationProvider.h"
#include "map/PlaceSearchClient.h"
#include "map/TileFetcher.h"

#include <QGeoCoordinate>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>

class QQuickWindow;

namespace screenshots {

class Screens;

/// Tiles around Amsterdam and the model's starting city, and search answers under /places (four places, one
/// with a long name), /empty (none) and /held (the four places, kept back for as long as it lives).
class LoopbackMap
{
public:
    /// Where the places are, and where the screens' location is.
    static inline const QGeoCoordinate amsterdam {52.37, 4.89};

    LoopbackMap();

    /// The properties of a map screen (VeganMapView) on these services: the tiles, the search of `kind`
    /// ("places", "empty" or "held") and a location of its own at `location` (an invalid one fails, as a location
    /// that cannot be had does).
    QVariantMap screenProperties(const QString &kind, const QGeoCoordinate &location = amsterdam);
    /// Sends the held search answers, so their connections are free for the next screen's searches.
    void releaseHeld() { m_server.releaseHeld(); }

private:
    ostrel::test::LoopbackHttpServer m_server;
    QNetworkAccessManager m_network;
    QTemporaryDir m_cache;
    std::unique_ptr<ostrel::TileFetcher> m_fetcher;
    std::vector<std::unique_ptr<ostrel::PlaceSearchClient>> m_searches;
    std::vector<std::unique_ptr<ostrel::FixedLocationProvider>> m_locations;
};

/// The map screen in the harness window: its markers, a place's sheet, the searches under way, the alert of a
/// search that found nothing and the alert of a location that could not be had, at the window's size and at the
/// application's smallest.
void renderMap(Screens &shots, QQuickWindow *window);

} // namespace screenshots
