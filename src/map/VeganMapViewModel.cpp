#include "map/VeganMapViewModel.h"

#include "platform/Console.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMapSearch, "ostrel.map.search")

namespace ostrel {

VeganMapViewModel::VeganMapViewModel(QObject *parent)
    : QObject(parent)
{ }

// The run context is a child: deleting the model drops every outstanding search with it.
VeganMapViewModel::~VeganMapViewModel() = default;

const QStringList &VeganMapViewModel::queries()
{
    static const QStringList list {
        QStringLiteral("vegan restaurant"),
        QStringLiteral("vegan shop"),
        QStringLiteral("vegan cafe"),
        QStringLiteral("veganistisch restaurant"),
        QStringLiteral("veganistische winkel"),
        QStringLiteral("veganes Restaurant"),
        QStringLiteral("veganes Gesch\u00e4ft"),
        QStringLiteral("restaurante vegano"),
        QStringLiteral("tienda vegana"),
        QStringLiteral("restaurant v\u00e9g\u00e9talien"),
        QStringLiteral("magasin v\u00e9g\u00e9talien"),
        QStringLiteral("restaurant v\u00e9gane"),
        QStringLiteral("magasin v\u00e9gane"),
        QStringLiteral("caf\u00e9 v\u00e9gane"),
    };
    return list;
}

void VeganMapViewModel::setLocationProvider(LocationProvider *provider)
{
    if (m_locationProvider == provider)
        return;
    if (m_locationProvider)
        disconnect(m_locationProvider, nullptr, this, nullptr);
    m_locationProvider = provider;
    emit locationProviderChanged();
    setLocationSettled(false);
    if (!provider)
        return;
    connect(provider, &LocationProvider::authorizationChanged, this, &VeganMapViewModel::handleAuthorization);
    connect(provider, &LocationProvider::locationsUpdated, this, &VeganMapViewModel::handleLocations);
    connect(provider, &LocationProvider::failed, this, [this](const QString &description) {
        Console::line(QStringLiteral("Location manager failed with error: ") + description);
        setLocationSettled(true);
        // Before any location the map would stay on the default city without a word: say that no location could
        // be had (nothing refused it), with the way to give one. Once the map found the user, a later failure
        // changes nothing shown.
        if (m_runNumber == 0)
            setAlert(AlertItem::locationUnavailable());
    });
    // A provider reports its state when it is handed over, then is asked for permission.
    handleAuthorization();
    if (m_locationProvider)
        m_locationProvider->requestWhenInUseAuthorization();
}

void VeganMapViewModel::setPlaceSearch(PlaceSearchBackend *search)
{
    if (m_placeSearch == search)
        return;
    m_placeSearch = search;
    emit placeSearchChanged();
}

QVariantList VeganMapViewModel::locations() const
{
    QVariantList list;
    list.reserve(m_locations.size());
    for (const VeganLocation &place : m_locations)
        list.append(place.toVariantMap());
    return list;
}

QVariantMap VeganMapViewModel::selectedLocationMap() const
{
    return m_selectedLocation ? m_selectedLocation->toVariantMap() : QVariantMap();
}

QVariantMap VeganMapViewModel::alertMap() const
{
    return m_alertItem ? m_alertItem->toVariantMap() : QVariantMap();
}

void VeganMapViewModel::setRegion(
    double centerLatitude, double centerLongitude, double latitudeDelta, double longitudeDelta)
{
    writeRegion({centerLatitude, centerLongitude, latitudeDelta, longitudeDelta}, false);
}

void VeganMapViewModel::selectLocation(int index)
{
    if (index < 0 || index >= m_locations.size()) {
        clearSelection();
        return;
    }
    m_selectedLocation = m_locations.at(index);
    emit selectedLocationChanged();
}

void VeganMapViewModel::clearSelection()
{
    if (!m_selectedLocation)
        return;
    m_selectedLocation.reset();
    emit selectedLocationChanged();
}

bool VeganMapViewModel::isSelected(int index) const
{
    return m_selectedLocation && index >= 0 && index < m_locations.size()
        && m_locations.at(index) == *m_selectedLocation;
}

void VeganMapViewModel::dismissAlert()
{
    setAlert(std::nullopt);
}

void VeganMapViewModel::pressAlertSecondary()
{
    if (!m_alertItem)
        return;
    const std::optional<AlertItem::Button> button = m_alertItem->secondaryButton;
    setAlert(std::nullopt);
    if (button && button->action == AlertItem::ButtonAction::openSettings)
        emit openSettingsRequested();
}

void VeganMapViewModel::requestLocation()
{
    if (m_locationProvider)
        m_locationProvider->requestLocation();
}

void VeganMapViewModel::handleAuthorization()
{
    if (!m_locationProvider)
        return;
    switch (m_locationProvider->authorization()) {
    case LocationProvider::Authorization::restricted:
    case LocationProvider::Authorization::denied:
        setLocationSettled(true);
        setAlert(AlertItem::locationAccessDenied());
        break;
    case LocationProvider::Authorization::authorizedAlways:
    case LocationProvider::Authorization::authorizedWhenInUse:
        m_locationProvider->requestLocation();
        break;
    case LocationProvider::Authorization::notDetermined:
        m_locationProvider->requestWhenInUseAuthorization();
        break;
    }
}

void VeganMapViewModel::handleLocations(const QList<QGeoCoordinate> &locations)
{
    if (locations.isEmpty())
        return;
    const QGeoCoordinate &latest = locations.last();
    // The region moves first: whoever waits for the location to show the map finds it in place.
    centerOnLocation(latest.latitude(), latest.longitude());
    setLocationSettled(true);
}

void VeganMapViewModel::centerOnLocation(double latitude, double longitude)
{
    writeRegion(MapRegion::around(latitude, longitude), false);
    if (!m_located) {
        m_located = true;
        emit locatedChanged();
    }
    searchVeganPlaces();
}

void VeganMapViewModel::searchVeganPlaces()
{
    const bool wasSearching = searching();
    ++m_runNumber;
    // Drops the superseded run's searches: those still queued are never sent, answers are never delivered.
    delete m_runContext;
    m_runContext = new QObject(this);
    m_allLocations.clear();
    m_seen.clear();
    m_searchSucceeded = false;
    m_failureUnreachable.reset();

    if (!m_placeSearch) {
        m_outstanding = 0;
        if (wasSearching)
            emit searchingChanged();
        finishSearch();
        return;
    }
    const int run = m_runNumber;
    m_outstanding = static_cast<int>(queries().size());
    if (!wasSearching)
        emit searchingChanged();
    const MapRegion region = m_region;
    QPointer<QObject> context = m_runContext;
    for (const QString &query : queries()) {
        // A backend that answers at once may end this run (or start another) from inside the loop.
        if (run != m_runNumber || !context || !m_placeSearch)
            return;
        Console::line(QStringLiteral("Starting search with query: ") + query);
        m_placeSearch->search(query, region, context,
            [this, run, query](const PlaceSearchResult &result) { handleSearchResponse(run, query, result); });
    }
}

void VeganMapViewModel::handleSearchResponse(int run, const QString &query, const PlaceSearchResult &result)
{
    // An answer for a superseded run, if a backend delivers one, is neither merged nor counted.
    if (run != m_runNumber || m_outstanding <= 0)
        return;
    if (result.error) {
        Console::line(QStringLiteral("Search error for '") + query + QStringLiteral("': ") + *result.error);
    } else if (!result.items) {
        Console::line(QStringLiteral("No response received for query: ") + query);
    } else {
        m_searchSucceeded = true;
        QList<VeganLocation> places;
        for (const PlaceSearchItem &item : *result.items) {
            if (std::optional<VeganLocation> place = VeganLocation::fromItem(item))
                places.append(*place);
        }
        // The searches are spread over many seconds: show what each one adds as it comes.
        if (mergeLocations(places))
            publishLocations();
    }
    if (!result.items) {
        m_failureUnreachable = result.unreachable;
        // Not one search of this run has worked: the service is down or failing, and the queries still queued
        // would each most likely fail the same way (a timeout apiece for one that cannot be reached), so say
        // so now.
        if (!m_searchSucceeded) {
            abandonSearch();
            return;
        }
    }
    if (--m_outstanding == 0) {
        emit searchingChanged();
        finishSearch();
    }
}

bool VeganMapViewModel::mergeLocations(const QList<VeganLocation> &places)
{
    bool added = false;
    for (const VeganLocation &place : places) {
        // The first of two equal places stays, with its own id and type.
        if (m_seen.contains(place))
            continue;
        m_seen.insert(place);
        m_allLocations.append(place);
        added = true;
    }
    return added;
}

void VeganMapViewModel::publishLocations()
{
    // The places of an earlier run stay shown until this run brings its first place (or ends).
    m_locations = m_allLocations;
    emit locationsChanged();
}

void VeganMapViewModel::finishSearch()
{
    const QList<VeganLocation> found = m_allLocations;
    Console::line(QStringLiteral("All searches completed. Found %1 unique locations").arg(found.size()));
    if (m_locations != found)
        publishLocations();
    if (!found.isEmpty())
        fitRegionToLocations(found);
    else if (m_failureUnreachable)
        setAlert(failureAlert()); // some searches failed: "nothing nearby" would be a guess
    else
        setAlert(AlertItem::noResults());
    emit searchFinished(m_runNumber);
}

void VeganMapViewModel::abandonSearch()
{
    qCInfo(lcMapSearch) << "The place search failed before any search succeeded; the other searches of run"
                        << m_runNumber << "are dropped";
    // Those not yet sent are never sent, and no answer of this run is delivered any more.
    delete m_runContext;
    m_runContext = nullptr;
    m_outstanding = 0;
    emit searchingChanged();
    // The places shown (of an earlier run, if any) stay: nothing new is known about them.
    setAlert(failureAlert());
    emit searchFinished(m_runNumber);
}

AlertItem VeganMapViewModel::failureAlert() const
{
    return m_failureUnreachable.value_or(false) ? AlertItem::searchUnavailable() : AlertItem::searchFailed();
}

void VeganMapViewModel::fitRegionToLocations(const QList<VeganLocation> &places)
{
    QList<QPointF> coordinates;
    coordinates.reserve(places.size());
    for (const VeganLocation &place : places)
        coordinates.append(QPointF(place.longitude, place.latitude));
    if (const std::optional<MapRegion> fitted = MapRegion::fitting(coordinates))
        writeRegion(*fitted, true);
}

void VeganMapViewModel::writeRegion(const MapRegion &region, bool animated)
{
    if (region == m_region && animated == m_regionAnimated)
        return;
    m_region = region;
    m_regionAnimated = animated;
    emit regionChanged();
}

void VeganMapViewModel::setLocationSettled(bool settled)
{
    if (m_locationSettled == settled)
        return;
    m_locationSettled = settled;
    emit locationSettledChanged();
}

void VeganMapViewModel::setAlert(std::optional<AlertItem> alert)
{
    if (!alert && !m_alertItem)
        return;
    m_alertItem = std::move(alert);
    emit alertChanged();
}

} // namespace ostrel
