#pragma once

#include "map/AlertItem.h"
#include "map/LocationProvider.h"
#include "map/MapRegion.h"
#include "map/PlaceSearchBackend.h"
#include "map/VeganLocation.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ostrel {

/// The model behind the map sheet: asks for the location, runs the fixed searches for vegan places around
/// it, merges their results into distinct places, fits the region around them and raises the map's alerts.
///
/// The sheet makes one per presentation and hands it its two services. Handing over the location provider
/// asks for permission (and, once granted, for a location); every location report starts a search run.
///
/// Runs are numbered: a new run drops the previous run's outstanding searches (those not yet sent are never
/// sent) and ignores any of its answers that still arrive, and each run ends when its own searches have all
/// answered. Searches that never answer cannot stall a run: the search client gives each a timeout.
///
/// The searches go out one after another (the public service allows about one a second), so a run takes a
/// while: its places are published as each answer brings new ones, and the region is fitted around them when
/// the run ends. A search that fails (the service cannot be reached, answers with an error or with something
/// unreadable) before any search of the run has succeeded ends the run there with the search alert instead of
/// trying every query; a run that found nothing after some of its searches failed ends with the same alert,
/// not with "nothing found", which would be untrue.
class VeganMapViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// Where the user is; set once by the screen. Setting it asks for permission.
    Q_PROPERTY(ostrel::LocationProvider *locationProvider READ locationProvider WRITE setLocationProvider NOTIFY
            locationProviderChanged)
    /// The place search service.
    Q_PROPERTY(ostrel::PlaceSearchBackend *placeSearch READ placeSearch WRITE setPlaceSearch NOTIFY placeSearchChanged)
    /// Centre latitude of the visible region, degrees.
    Q_PROPERTY(double centerLatitude READ centerLatitude NOTIFY regionChanged)
    /// Centre longitude of the visible region, degrees.
    Q_PROPERTY(double centerLongitude READ centerLongitude NOTIFY regionChanged)
    /// North-south extent of the visible region, degrees.
    Q_PROPERTY(double latitudeDelta READ latitudeDelta NOTIFY regionChanged)
    /// East-west extent of the visible region, degrees.
    Q_PROPERTY(double longitudeDelta READ longitudeDelta NOTIFY regionChanged)
    /// Whether the last region change should be animated (a fit around found places) or not (a jump to the
    /// user, a move the map itself made).
    Q_PROPERTY(bool regionAnimated READ regionAnimated NOTIFY regionChanged)
    /// The found places, each a map as VeganLocation::toVariantMap() gives.
    Q_PROPERTY(QVariantList locations READ locations NOTIFY locationsChanged)
    /// The place whose sheet is open (a map as in `locations`); empty when none.
    Q_PROPERTY(QVariantMap selectedLocation READ selectedLocationMap NOTIFY selectedLocationChanged)
    Q_PROPERTY(bool hasSelectedLocation READ hasSelectedLocation NOTIFY selectedLocationChanged)
    /// The alert to show (a map as AlertItem::toVariantMap() gives); empty when none.
    Q_PROPERTY(QVariantMap alert READ alertMap NOTIFY alertChanged)
    Q_PROPERTY(bool hasAlert READ hasAlert NOTIFY alertChanged)
    /// Whether a search run is under way.
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    /// Whether the location question has had its first answer since the provider was handed over: a
    /// location, a refusal or a failure. False while the map waits for the user's location (and with no
    /// provider).
    Q_PROPERTY(bool locationSettled READ locationSettled NOTIFY locationSettledChanged)
    /// Whether the region has been put on a location of the user's. Until then the region is only a starting
    /// value, a place of no meaning to the user, which the screen must not show as if it were theirs.
    Q_PROPERTY(bool located READ located NOTIFY locatedChanged)

public:
    explicit VeganMapViewModel(QObject *parent = nullptr);
    ~VeganMapViewModel() override;

    /// The fixed queries of every run, in the order they are sent.
    [[nodiscard]] static const QStringList &queries();

    [[nodiscard]] LocationProvider *locationProvider() const { return m_locationProvider; }
    void setLocationProvider(LocationProvider *provider);
    [[nodiscard]] PlaceSearchBackend *placeSearch() const { return m_placeSearch; }
    void setPlaceSearch(PlaceSearchBackend *search);

    [[nodiscard]] const MapRegion &region() const { return m_region; }
    [[nodiscard]] double centerLatitude() const { return m_region.centerLatitude; }
    [[nodiscard]] double centerLongitude() const { return m_region.centerLongitude; }
    [[nodiscard]] double latitudeDelta() const { return m_region.latitudeDelta; }
    [[nodiscard]] double longitudeDelta() const { return m_region.longitudeDelta; }
    [[nodiscard]] bool regionAnimated() const { return m_regionAnimated; }
    [[nodiscard]] const QList<VeganLocation> &places() const { return m_locations; }
    [[nodiscard]] QVariantList locations() const;
    [[nodiscard]] const std::optional<VeganLocation> &selectedLocation() const { return m_selectedLocation; }
    [[nodiscard]] QVariantMap selectedLocationMap() const;
    [[nodiscard]] bool hasSelectedLocation() const { return m_selectedLocation.has_value(); }
    [[nodiscard]] const std::optional<AlertItem> &alertItem() const { return m_alertItem; }
    [[nodiscard]] QVariantMap alertMap() const;
    [[nodiscard]] bool hasAlert() const { return m_alertItem.has_value(); }
    [[nodiscard]] bool searching() const { return m_outstanding > 0; }
    [[nodiscard]] bool locationSettled() const { return m_locationSettled; }
    [[nodiscard]] bool located() const { return m_located; }
    /// The number of the latest run; 0 before the first.
    [[nodiscard]] int runNumber() const { return m_runNumber; }

    /// The map moved: its visible region, written back without animation.
    Q_INVOKABLE void setRegion(
        double centerLatitude, double centerLongitude, double latitudeDelta, double longitudeDelta);
    /// Opens the sheet of the place at `index` in `locations`; an index out of range clears the selection.
    Q_INVOKABLE void selectLocation(int index);
    Q_INVOKABLE void clearSelection();
    /// Whether the place at `index` in `locations` is the selected one (by place equality).
    Q_INVOKABLE bool isSelected(int index) const;
    /// The alert closed by its dismiss button (or otherwise).
    Q_INVOKABLE void dismissAlert();
    /// The alert's second button: runs its action, then closes the alert.
    Q_INVOKABLE void pressAlertSecondary();
    /// The locate-me button: asks for one location, which starts a new run.
    Q_INVOKABLE void requestLocation();

    /// Moves the region onto a location (span 0.05 degrees, no animation) and starts a run there.
    void centerOnLocation(double latitude, double longitude);
    /// Starts a run: every query, around the current region.
    void searchVeganPlaces();

signals:
    void locationProviderChanged();
    void placeSearchChanged();
    void regionChanged();
    void locationsChanged();
    void selectedLocationChanged();
    void alertChanged();
    void searchingChanged();
    void locationSettledChanged();
    void locatedChanged();
    /// The settings button of the location alert was pressed. A desktop has no per-program location page;
    /// the alert's message names the configuration key instead, and the screen may show more.
    void openSettingsRequested();
    /// A run ended (after `locations` was published), whether all its searches answered or it was ended
    /// early because the service could not be reached.
    void searchFinished(int runNumber);

private:
    void handleAuthorization();
    void handleLocations(const QList<QGeoCoordinate> &locations);
    void handleSearchResponse(int run, const QString &query, const PlaceSearchResult &result);
    /// Adds the places not seen yet in this run; returns whether there was any.
    bool mergeLocations(const QList<VeganLocation> &places);
    void publishLocations();
    void finishSearch();
    void abandonSearch();
    [[nodiscard]] AlertItem failureAlert() const;
    void setLocationSettled(bool settled);
    void fitRegionToLocations(const QList<VeganLocation> &places);
    void writeRegion(const MapRegion &region, bool animated);
    void setAlert(std::optional<AlertItem> alert);

    QPointer<LocationProvider> m_locationProvider;
    QPointer<PlaceSearchBackend> m_placeSearch;
    MapRegion m_region = MapRegion::initial();
    bool m_regionAnimated = false;
    QList<VeganLocation> m_locations;
    std::optional<VeganLocation> m_selectedLocation;
    std::optional<AlertItem> m_alertItem;

    // The current run: its number, the places merged so far (in merge order, with a set for equality), the
    // searches still to answer, and the context object whose deletion drops the run's searches.
    int m_runNumber = 0;
    QList<VeganLocation> m_allLocations;
    QSet<VeganLocation> m_seen;
    int m_outstanding = 0;
    // Whether a search of this run has come back with a list of places (an empty one counts), and how the last
    // failed one fared: unreachable (no answer at all) or an answer that was an error.
    bool m_searchSucceeded = false;
    std::optional<bool> m_failureUnreachable;
    QObject *m_runContext = nullptr;
    bool m_locationSettled = false;
    bool m_located = false;
};

} // namespace ostrel
