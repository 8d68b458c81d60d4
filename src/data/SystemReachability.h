#pragma once

#include "data/Reachability.h"

#include <QString>

#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace ostrel {

/// Network reachability on Linux, standing in for the phone's reachability
/// flags. The host counts as reachable when
///  1. its name resolves to at least one address (a literal IP address needs
///     no lookup), within a short bound, and
///  2. the kernel has a route to one of those addresses: connect() of a UDP
///     socket succeeds. A UDP connect only picks a route and a source address;
///     it sends no packet, so nothing leaves the machine.
/// A machine with no network has no default route (connect fails with
/// ENETUNREACH) and usually cannot resolve names either, so the lookup goes
/// straight to the stored products instead of waiting for a request to time
/// out. What this cannot see (a captive portal, a dead upstream link) shows
/// up later as a failed request.
///
/// Name resolution blocks, so it runs on a helper thread and the caller waits
/// at most `resolveTimeout`; a late answer still fills the cache for the next
/// call. Resolved addresses are kept for `cacheLifetime`, so most calls only
/// make the route check, which takes microseconds.
class SystemReachability : public Reachability
{
public:
    /// Resolves a host name to socket addresses; blocking is allowed.
    using Resolver = std::function<std::vector<sockaddr_storage>(const QString &host)>;

    explicit SystemReachability(QString host,
        std::chrono::milliseconds resolveTimeout = std::chrono::milliseconds {1500},
        std::chrono::seconds cacheLifetime = std::chrono::seconds {300});
    /// For tests: a resolver that can be slow or fail on demand.
    SystemReachability(
        QString host, Resolver resolver, std::chrono::milliseconds resolveTimeout, std::chrono::seconds cacheLifetime);
    ~SystemReachability() override;

    SystemReachability(const SystemReachability &) = delete;
    SystemReachability &operator=(const SystemReachability &) = delete;

    [[nodiscard]] bool isNetworkReachable() override;

    [[nodiscard]] QString host() const { return m_host; }

    /// getaddrinfo, with a literal address taken as is.
    [[nodiscard]] static std::vector<sockaddr_storage> resolveWithSystem(const QString &host);
    /// True when the kernel has a route to `address` (UDP connect, nothing sent).
    [[nodiscard]] static bool hasRouteTo(const sockaddr_storage &address);

private:
    struct Shared;

    QString m_host;
    Resolver m_resolver;
    std::chrono::milliseconds m_resolveTimeout;
    std::chrono::seconds m_cacheLifetime;
    std::shared_ptr<Shared> m_shared; ///< shared with a resolver thread that may outlive this object
};

} // namespace ostrel
