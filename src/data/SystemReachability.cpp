#include "data/SystemReachability.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

namespace ostrel {

// State shared with the resolver thread. The thread holds its own reference,
// so a resolution that outlives its caller (or this object) writes into
// memory that is still alive.
struct SystemReachability::Shared
{
    std::mutex mutex;
    std::condition_variable resolved;
    bool resolving = false;
    std::optional<std::vector<sockaddr_storage>> addresses;
    std::chrono::steady_clock::time_point resolvedAt;
};

SystemReachability::SystemReachability(
    QString host, std::chrono::milliseconds resolveTimeout, std::chrono::seconds cacheLifetime)
    : SystemReachability(std::move(host), &SystemReachability::resolveWithSystem, resolveTimeout, cacheLifetime)
{ }

SystemReachability::SystemReachability(
    QString host, Resolver resolver, std::chrono::milliseconds resolveTimeout, std::chrono::seconds cacheLifetime)
    : m_host(std::move(host))
    , m_resolver(std::move(resolver))
    , m_resolveTimeout(resolveTimeout)
    , m_cacheLifetime(cacheLifetime)
    , m_shared(std::make_shared<Shared>())
{ }

SystemReachability::~SystemReachability() = default;

bool SystemReachability::isNetworkReachable()
{
    if (m_host.trimmed().isEmpty()) {
        return false;
    }
    std::vector<sockaddr_storage> addresses;
    {
        std::unique_lock lock(m_shared->mutex);
        const auto now = std::chrono::steady_clock::now();
        const bool fresh
            = m_shared->addresses && !m_shared->addresses->empty() && now - m_shared->resolvedAt < m_cacheLifetime;
        if (!fresh) {
            // One resolution at a time: a slow one still running is waited
            // for again rather than joined by a second thread.
            if (!m_shared->resolving) {
                m_shared->resolving = true;
                m_shared->addresses.reset();
                std::thread([shared = m_shared, resolver = m_resolver, host = m_host] {
                    std::vector<sockaddr_storage> result = resolver(host);
                    const std::lock_guard guard(shared->mutex);
                    shared->addresses = std::move(result);
                    shared->resolvedAt = std::chrono::steady_clock::now();
                    shared->resolving = false;
                    shared->resolved.notify_all();
                }).detach();
            }
            if (!m_shared->resolved.wait_for(lock, m_resolveTimeout, [this] { return !m_shared->resolving; })) {
                return false; // no answer in time counts as no network
            }
        }
        addresses = m_shared->addresses.value_or(std::vector<sockaddr_storage> {});
    }
    for (const sockaddr_storage &address : addresses) {
        if (hasRouteTo(address)) {
            return true;
        }
    }
    return false;
}

std::vector<sockaddr_storage> SystemReachability::resolveWithSystem(const QString &host)
{
    std::vector<sockaddr_storage> result;
    const QByteArray name = host.trimmed().toUtf8();
    if (name.isEmpty()) {
        return result;
    }
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    // A literal address is taken as is, without asking DNS.
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo *list = nullptr;
    if (getaddrinfo(name.constData(), "443", &hints, &list) != 0) {
        // A name: ask only for the address families this machine has an
        // address of its own in.
        hints.ai_flags = AI_ADDRCONFIG;
        list = nullptr;
        if (getaddrinfo(name.constData(), "443", &hints, &list) != 0) {
            return result;
        }
    }
    for (const addrinfo *entry = list; entry; entry = entry->ai_next) {
        if (entry->ai_addrlen > sizeof(sockaddr_storage)) {
            continue;
        }
        sockaddr_storage address {};
        std::memcpy(&address, entry->ai_addr, entry->ai_addrlen);
        result.push_back(address);
    }
    freeaddrinfo(list);
    return result;
}

bool SystemReachability::hasRouteTo(const sockaddr_storage &address)
{
    socklen_t length = 0;
    if (address.ss_family == AF_INET) {
        length = sizeof(sockaddr_in);
    } else if (address.ss_family == AF_INET6) {
        length = sizeof(sockaddr_in6);
    } else {
        return false;
    }
    const int fd = ::socket(address.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // For UDP, connect() only chooses the route and source address; it fails
    // with ENETUNREACH when the kernel has no route. No packet is sent.
    const bool routed = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0;
    ::close(fd);
    return routed;
}

} // namespace ostrel
