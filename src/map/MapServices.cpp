/*
 * Stores the three services as given; each may be null, and one destroyed later reads back as
 * null.
 */
#include "map/MapServices.h"

namespace ostrel {

MapServices::MapServices(
    TileFetcher *tileFetcher, PlaceSearchBackend *placeSearch, LocationProvider *locationProvider, QObject *parent)
    : QObject(parent)
    , m_tileFetcher(tileFetcher)
    , m_placeSearch(placeSearch)
    , m_locationProvider(locationProvider)
{ }

} // namespace ostrel
