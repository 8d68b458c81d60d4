#pragma once

#include "map/LocationProvider.h"
#include "map/PlaceSearchBackend.h"
#include "map/TileFetcher.h"
#include "platform/InstalledSingleton.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// What the map screen reads: where its tiles come from, the place search and where the user is. One instance,
/// built complete by the composition root and installed before the engine loads.
class MapServices
    : public QObject
    , public InstalledSingleton<MapServices>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    /// Where the map loads its tiles; null shows no tiles.
    Q_PROPERTY(ostrel::TileFetcher *tileFetcher READ tileFetcher CONSTANT)
    /// The place search service; null finds nothing.
    Q_PROPERTY(ostrel::PlaceSearchBackend *placeSearch READ placeSearch CONSTANT)
    /// Where the user is; null: never located.
    Q_PROPERTY(ostrel::LocationProvider *locationProvider READ locationProvider CONSTANT)

public:
    MapServices(TileFetcher *tileFetcher, PlaceSearchBackend *placeSearch, LocationProvider *locationProvider,
        QObject *parent = nullptr);

    [[nodiscard]] TileFetcher *tileFetcher() const { return m_tileFetcher; }
    [[nodiscard]] PlaceSearchBackend *placeSearch() const { return m_placeSearch; }
    [[nodiscard]] LocationProvider *locationProvider() const { return m_locationProvider; }

private:
    const QPointer<TileFetcher> m_tileFetcher;
    const QPointer<PlaceSearchBackend> m_placeSearch;
    const QPointer<LocationProvider> m_locationProvider;
};

} // namespace ostrel
