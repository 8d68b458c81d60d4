#pragma once

#include "map/LocationProvider.h"

namespace ostrel {

/// A location fixed by configuration, for machines without positioning, demos and tests: permission is
/// granted when asked, and every request reports the same coordinate.
class FixedLocationProvider : public LocationProvider
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Location providers are made by the application's composition root.")

public:
    explicit FixedLocationProvider(const QGeoCoordinate &coordinate, QObject *parent = nullptr);

    [[nodiscard]] Authorization authorization() const override { return m_authorization; }
    void requestWhenInUseAuthorization() override;
    void requestLocation() override;

private:
    QGeoCoordinate m_coordinate;
    Authorization m_authorization = Authorization::notDetermined;
};

} // namespace ostrel
