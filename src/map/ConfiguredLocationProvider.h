#pragma once

#include "map/LocationProvider.h"

#include <QPointer>

#include <functional>
#include <optional>

namespace ostrel {

/// The map's location: a location fixed in the configuration when one is set, else the machine's positioning.
///
/// The configured location is read again whenever the map asks (each opening hands the provider to a new
/// model, which asks for permission and a location; the locate-me button asks again), so a location written
/// into the configuration file counts from the next opening of the map, without a restart. It is read once
/// per ask: the calls the map makes together (its state, then a request) share one reading, and the
/// positioning's answers are judged by the reading of the ask they answer, so no answer reads the file. The positioning
/// provider is made only once it is needed, so a machine with a configured location never starts it.
class ConfiguredLocationProvider : public LocationProvider
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Location providers are made by the application's composition root.")

public:
    /// The configured location now, or nullopt when none is configured.
    using Reader = std::function<std::optional<QGeoCoordinate>()>;
    /// Makes the provider used without a configured location; the result is taken over.
    using Factory = std::function<LocationProvider *()>;

    ConfiguredLocationProvider(Reader readConfigured, Factory makePositioning, QObject *parent = nullptr);

    /// Authorised when a location is configured (there is nothing to grant), else the positioning's state
    /// (not determined before it was first asked).
    [[nodiscard]] Authorization authorization() const override;
    void requestWhenInUseAuthorization() override;
    /// Reports the configured location (later, as a real request would), else asks the positioning.
    void requestLocation() override;

private:
    /// The configured location as read for the current ask: read at the first call of a turn of the event
    /// loop, and kept for the calls and answers that follow.
    [[nodiscard]] std::optional<QGeoCoordinate> configured() const;
    /// The positioning provider, made on first use; null when none can be made.
    LocationProvider *positioning();
    void reportNoPositioning();

    Reader m_readConfigured;
    Factory m_makePositioning;
    QPointer<LocationProvider> m_positioning;
    mutable std::optional<QGeoCoordinate> m_configured; // as last read
    mutable bool m_readThisTurn = false;
};

} // namespace ostrel
