/*
 * Answers the map's location calls from the configured location when one is read, and otherwise
 * forwards them to a positioning provider made on first use. The reading is shared by all calls in
 * one event-loop turn, and the positioning's signals are forwarded only while the last reading
 * found no configured location.
 */
#include "map/ConfiguredLocationProvider.h"

#include <QTimer>

#include <utility>

namespace ostrel {

ConfiguredLocationProvider::ConfiguredLocationProvider(Reader readConfigured, Factory makePositioning, QObject *parent)
    : LocationProvider(parent)
    , m_readConfigured(std::move(readConfigured))
    , m_makePositioning(std::move(makePositioning))
{ }

std::optional<QGeoCoordinate> ConfiguredLocationProvider::configured() const
{
    // The flag is cleared by a zero-delay timer, which runs after the current turn's calls. The
    // file is therefore read once per turn, however many calls that turn makes.
    if (!m_readThisTurn) {
        m_configured = m_readConfigured();
        m_readThisTurn = true;
        // The next ask comes in a later turn: it reads again.
        QTimer::singleShot(0, this, [this] { m_readThisTurn = false; });
    }
    return m_configured;
}

LocationProvider::Authorization ConfiguredLocationProvider::authorization() const
{
    if (configured())
        return Authorization::authorizedWhenInUse;
    // Before the positioning is first needed it does not exist yet, so the state is notDetermined.
    return m_positioning ? m_positioning->authorization() : Authorization::notDetermined;
}

void ConfiguredLocationProvider::requestWhenInUseAuthorization()
{
    if (configured())
        return;
    if (LocationProvider *source = positioning())
        source->requestWhenInUseAuthorization();
    else
        reportNoPositioning();
}

void ConfiguredLocationProvider::requestLocation()
{
    if (const std::optional<QGeoCoordinate> location = configured()) {
        // The coordinate is copied into the lambda and emitted on a later turn, so listeners
        // connected after this call still receive it.
        QTimer::singleShot(0, this, [this, coordinate = *location] { emit locationsUpdated({coordinate}); });
        return;
    }
    if (LocationProvider *source = positioning())
        source->requestLocation();
    else
        reportNoPositioning();
}

LocationProvider *ConfiguredLocationProvider::positioning()
{
    if (m_positioning || !m_makePositioning)
        return m_positioning;
    // The factory is cleared as it is called, so it runs at most once. A null result is not
    // retried: later calls return null and report no positioning.
    LocationProvider *made = std::exchange(m_makePositioning, nullptr)();
    if (!made)
        return nullptr;
    // Made a child of this provider, the positioning is destroyed with it.
    made->setParent(this);
    m_positioning = made;
    // Its reports are passed on only while no location is configured (as the last ask read it): a late answer
    // to a request made before one was set must not move the map away from it.
    connect(made, &LocationProvider::authorizationChanged, this, [this] {
        if (!m_configured)
            emit authorizationChanged();
    });
    connect(made, &LocationProvider::locationsUpdated, this, [this](const QList<QGeoCoordinate> &locations) {
        if (!m_configured)
            emit locationsUpdated(locations);
    });
    connect(made, &LocationProvider::failed, this, [this](const QString &description) {
        if (!m_configured)
            emit failed(description);
    });
    return made;
}

void ConfiguredLocationProvider::reportNoPositioning()
{
    // The failure is emitted on a later turn, as a real provider's would be, so the caller has
    // returned before it arrives.
    QTimer::singleShot(0, this, [this] { emit failed(QStringLiteral("This machine has no positioning service.")); });
}

} // namespace ostrel
