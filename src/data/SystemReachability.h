#pragma once

#include "data/Reachability.h"

#include <QString>

#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ostrel {

/// How long `SystemReachability` waits for and keeps the answers of its resolver.
struct ReachabilityTiming
{
    /// A resolution running longer than this counts as no network.
    std::chrono::milliseconds resolveTimeout {1500};
    /// How long resolved addresses are used before they are asked for again.
    std::chrono::milliseconds successLifetime {std::chrono::minutes {5}};
    /// How long a failed resolution stands before the name is tried again.
    std::chrono::milliseconds failureLifetime {std::chrono::seconds {10}};
};

/// Network reachability on Linux, standing in for the phone's reachability
/// flags. The host counts as reachable when
///  1. its name resolved to at least one address (a literal IP address needs
///     no lookup), and
///  2. the kernel has a route to one of those addresses: connect() of a UDP
///     socket succeeds. A UDP connect only picks a route and a source address;
///     it sends no packet, so nothing leaves the machine.
/// A machine with no network has no default route (connect fails with
/// ENETUNREACH) and usually cannot resolve names either, so the lookup goes
/// straight to the stored products instead of waiting for a request to time
/// out. What this cannot see (a captive portal, a dead upstream link) shows
/// up later as a failed request.
///
/// The check never waits for name resolution: it is asked on the main thread
/// before every lookup, and a resolver can hang for seconds. Resolution runs
/// on a helper thread, started when the object is made and again whenever the
/// last answer has expired; the check decides from the last answer while a
/// new one is on its way. Both outcomes are remembered: addresses for
/// `successLifetime`, a failed resolution for the shorter `failureLifetime`,
/// so a resolver that fails or hangs is asked again only now and then rather
/// than on every lookup. Until the first answer arrives, and while a
/// resolution has been running longer than `resolveTimeout` (the resolver is
/// stuck, so a request would stall on it too), the answer is "no network".
/// With an answer at hand a check is the route test alone, which takes
/// microseconds.
class SystemReachability : public Reachability
{
public:
    /// Resolves a host name to socket addresses; runs on a helper thread and
    /// may block as long as it likes.
    using Resolver = std::function<std::vector<sockaddr_storage>(const QString &host)>;

    using Timing = ReachabilityTiming;

    /// Resolves with the system's resolver; a literal address is taken at once.
    explicit SystemReachability(QString host, Timing timing = Timing {});
    /// For tests: a resolver that can be slow, hang or fail on demand.
    SystemReachability(QString host, Resolver resolver, Timing timing = Timing {});
    ~SystemReachability() override;

    SystemReachability(const SystemReachability &) = delete;
    SystemReachability &operator=(const SystemReachability &) = delete;

    /// Returns at once, whatever the resolver does.
    [[nodiscard]] bool isNetworkReachable() override;

    [[nodiscard]] QString host() const { return m_host; }

    /// Blocks until an answer is in and no resolution is running, at most
    /// `bound`; true when that happened. For tests only: never on the main
    /// thread. The answer lands on a detached thread after the resolver
    /// returns, and "no network" reads the same before it and after a failed
    /// one, so nothing else shows that it is in.
    bool waitForAnswerForTesting(std::chrono::milliseconds bound);

    /// getaddrinfo, with a literal address taken as is.
    [[nodiscard]] static std::vector<sockaddr_storage> resolveWithSystem(const QString &host);
    /// The address when `host` is a literal IPv4 or IPv6 address (no lookup).
    [[nodiscard]] static std::optional<sockaddr_storage> literalAddress(const QString &host);
    /// True when the kernel has a route to `address` (UDP connect, nothing sent).
    [[nodiscard]] static bool hasRouteTo(const sockaddr_storage &address);

private:
    struct Shared;

    /// Starts a resolution on a helper thread; the caller holds the lock.
    void startResolution();

    QString m_host;
    Resolver m_resolver;
    Timing m_timing;
    std::shared_ptr<Shared> m_shared; ///< shared with a resolver thread that may outlive this object
};

} // namespace ostrel
