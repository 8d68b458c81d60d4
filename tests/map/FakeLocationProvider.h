#pragma once

#include "map/LocationProvider.h"

namespace ostrel {

/// Stands in for the machine's positioning: counts what it is asked; the test sets the answers.
class FakeLocationProvider : public LocationProvider
{
public:
    [[nodiscard]] Authorization authorization() const override { return m_authorization; }
    void requestWhenInUseAuthorization() override { ++authorizationRequests; }
    void requestLocation() override { ++locationRequests; }

    void setAuthorization(Authorization authorization)
    {
        m_authorization = authorization;
        emit authorizationChanged();
    }

    int authorizationRequests = 0;
    int locationRequests = 0;

private:
    Authorization m_authorization = Authorization::notDetermined;
};

} // namespace ostrel
