#pragma once

#include "map/LocationProvider.h"

#include <QPointer>

#include <functional>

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
///
/// Qt makes its geoclue source whether or not geoclue is on the machine, and a request to a geoclue that is not
/// there only fails when it times out, half a minute later. So whether the service exists (running, or started
/// on demand by the system bus) is asked of the bus once, without waiting on it; until the answer, a location
/// request waits, and where there is no service it fails at once.
class PositioningLocationProvider : public LocationProvider
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Location providers are made by the application's composition root.")

public:
    /// How long one location request may take.
    static constexpr int requestTimeoutMs = 30'000;

    /// Finds out whether the service behind the source exists and calls `done` with the answer once, later (not
    /// from inside the call), unless `context` is gone by then.
    using ServiceCheck = std::function<void(QObject *context, std::function<void(bool exists)> done)>;

    /// Uses QGeoPositionInfoSource::createDefaultSource(), and for a geoclue source asks the system bus whether
    /// geoclue exists.
    explicit PositioningLocationProvider(QObject *parent = nullptr);
    /// Uses `source` (taken over; may be null), for tests; `checkService` null takes the source to be there.
    PositioningLocationProvider(QGeoPositionInfoSource *source, QObject *parent, ServiceCheck checkService = {});

    /// Asks the system bus whether geoclue runs or can be started.
    static void checkGeoclue(QObject *context, std::function<void(bool exists)> done);

    [[nodiscard]] Authorization authorization() const override { return m_authorization; }
    void requestWhenInUseAuthorization() override;
    void requestLocation() override;

private:
    void setAuthorization(Authorization authorization);

    void serviceChecked(bool exists);

    enum class Service
    {
        checking,
        present,
        missing
    };

    QPointer<QGeoPositionInfoSource> m_source;
    Authorization m_authorization = Authorization::notDetermined;
    Service m_service = Service::present;
    // A location was asked for while the service was being checked.
    bool m_requestWaiting = false;
};

} // namespace ostrel
