#pragma once

namespace ostrel {

/// Decides, before a lookup, whether the network is there. Without it the
/// lookup answers from the stored products. Tests replace it with a fake.
class Reachability
{
public:
    virtual ~Reachability() = default;

    /// True when the configured host can be reached without first setting up
    /// a connection. Called on the main thread; must return quickly.
    [[nodiscard]] virtual bool isNetworkReachable() = 0;
};

} // namespace ostrel
