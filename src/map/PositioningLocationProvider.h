#pragma once

#include "map/LocationProvider.h"

#include <QPointer>

class QGeoPositionInfoSource;

namespace ostrel {

/// The machine's positioning through Qt Positioning's default source (geoclue on Linux).
///
/// Qt 6.4 has no permission API (QPermission arrives in 6.5), so the authorisation states are what the
/// source lets us infer:
/// - before the first request for permission: not determined;
/// - once permission is asked for: authorised when in use; the system's own prompt, if any, shows on the
///   first location request;
/// - the source reports an access error: denied;
/// - authorised always is never reported: a desktop program has no background-location grant.
/// A closed source, an unknown error, a position without a valid coordinate or a request that times out is a
/// failure of that one request. So is every request on a machine without any positioning source: that is no
/// refusal (restricted is never reported), only a location that cannot be had.
class PositioningLocationProvider : public LocationProvider
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Location providers are made by the application's composition root.")

public:
    /// How long one location request may take.
    static constexpr int requestTimeoutMs = 30'000;

    /// Uses QGeoPositionInfoSource::createDefaultSource().
    explicit PositioningLocationProvider(QObject *parent = nullptr);
    /// Uses `source` (taken over; may be null), for tests.
    PositioningLocationProvider(QGeoPositionInfoSource *source, QObject *parent);

    [[nodiscard]] Authorization authorization() const override { return m_authorization; }
    void requestWhenInUseAuthorization() override;
    void requestLocation() override;

private:
    void setAuthorization(Authorization authorization);

    QPointer<QGeoPositionInfoSource> m_source;
    Authorization m_authorization = Authorization::notDetermined;
};

} // namespace ostrel
