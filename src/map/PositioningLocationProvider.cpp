#include "map/PositioningLocationProvider.h"

#include <QGeoPositionInfoSource>

namespace ostrel {

PositioningLocationProvider::PositioningLocationProvider(QObject *parent)
    : PositioningLocationProvider(QGeoPositionInfoSource::createDefaultSource(nullptr), parent)
{ }

PositioningLocationProvider::PositioningLocationProvider(QGeoPositionInfoSource *source, QObject *parent)
    : LocationProvider(parent)
    , m_source(source)
{
    if (!m_source)
        return;
    m_source->setParent(this);
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo &info) {
        // A source without a fix may still report; a search around no coordinate would find nothing real.
        if (!info.coordinate().isValid()) {
            emit failed(QStringLiteral("The positioning service sent a position without a coordinate."));
            return;
        }
        emit locationsUpdated({info.coordinate()});
    });
    connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
        switch (error) {
        case QGeoPositionInfoSource::AccessError:
            setAuthorization(Authorization::denied);
            return;
        case QGeoPositionInfoSource::UpdateTimeoutError:
            emit failed(QStringLiteral("The location request timed out."));
            return;
        case QGeoPositionInfoSource::ClosedError:
            emit failed(QStringLiteral("The positioning service closed the connection."));
            return;
        case QGeoPositionInfoSource::UnknownSourceError:
        case QGeoPositionInfoSource::NoError:
            break;
        }
        emit failed(QStringLiteral("The positioning service reported an unknown error."));
    });
}

void PositioningLocationProvider::setAuthorization(Authorization authorization)
{
    if (m_authorization == authorization)
        return;
    m_authorization = authorization;
    emit authorizationChanged();
}

void PositioningLocationProvider::requestWhenInUseAuthorization()
{
    if (m_authorization == Authorization::notDetermined)
        setAuthorization(Authorization::authorizedWhenInUse);
}

void PositioningLocationProvider::requestLocation()
{
    if (!m_source) {
        emit failed(QStringLiteral("This machine has no positioning service."));
        return;
    }
    m_source->requestUpdate(requestTimeoutMs);
}

} // namespace ostrel
