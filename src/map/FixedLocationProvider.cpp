/*
 * Acts like a location provider but always answers with the same coordinate: permission is granted
 * on the first request, and every location request reports the coordinate asynchronously, or a
 * failure when it is invalid.
 */
#include "map/FixedLocationProvider.h"

#include <QTimer>

namespace ostrel {

FixedLocationProvider::FixedLocationProvider(const QGeoCoordinate &coordinate, QObject *parent)
    : LocationProvider(parent)
    , m_coordinate(coordinate)
{ }

void FixedLocationProvider::requestWhenInUseAuthorization()
{
    if (m_authorization == Authorization::authorizedWhenInUse)
        return;
    m_authorization = Authorization::authorizedWhenInUse;
    // Reported later, as a real permission answer would be.
    QTimer::singleShot(0, this, &LocationProvider::authorizationChanged);
}

void FixedLocationProvider::requestLocation()
{
    // Validity is checked at each request, so an invalid coordinate fails every request rather
    // than once.
    QTimer::singleShot(0, this, [this] {
        if (m_coordinate.isValid())
            emit locationsUpdated({m_coordinate});
        else
            emit failed(QStringLiteral("The configured location is not a valid coordinate."));
    });
}

} // namespace ostrel
