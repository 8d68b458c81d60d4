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

namespace {

// getaddrinfo for `name` with these flags, as the check connects: datagram sockets to port 443, any address
// family. Nothing when getaddrinfo fails; otherwise every address it gives, in its order.
std::optional<std::vector<sockaddr_storage>> addressesOf(const QByteArray &name, int flags)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = flags;
    addrinfo *list = nullptr;
    if (getaddrinfo(name.constData(), "443", &hints, &list) != 0) {
        return std::nullopt;
    }
    std::vector<sockaddr_storage> result;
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

} // namespace

// State shared with the resolver thread. The thread holds its own reference,
// so a resolution that outlives its caller (or this object) writes into
// memory that is still alive. The lock is only ever held for a few
// assignments, so the checking thread never waits on the resolver.
struct SystemReachability::Shared
{
    std::mutex mutex;
    std::condition_variable answered;
    bool resolving = false;
    std::chrono::steady_clock::time_point resolvingSince;
    /// The last answer (empty: the name did not resolve), and until when it stands.
    std::optional<std::vector<sockaddr_storage>> addresses;
    std::chrono::steady_clock::time_point expiresAt;
};

SystemReachability::SystemReachability(QString host, Timing timing)
    : SystemReachability(std::move(host), &SystemReachability::resolveWithSystem, timing)
{ }

SystemReachability::SystemReachability(QString host, Resolver resolver, Timing timing)
    : m_host(std::move(host))
    , m_resolver(std::move(resolver))
    , m_timing(timing)
    , m_shared(std::make_shared<Shared>())
{
    if (m_host.trimmed().isEmpty()) {
        return;
    }
    const std::lock_guard lock(m_shared->mutex);
    if (const std::optional<sockaddr_storage> literal = literalAddress(m_host)) {
        // Nothing to look up, now or later.
        m_shared->addresses = std::vector<sockaddr_storage> {*literal};
        m_shared->expiresAt = std::chrono::steady_clock::time_point::max();
        return;
    }
    // Ask at once, so the answer is usually in before the first lookup wants it.
    startResolution();
}

SystemReachability::~SystemReachability() = default;

void SystemReachability::startResolution()
{
    m_shared->resolving = true;
    m_shared->resolvingSince = std::chrono::steady_clock::now();
    std::thread([shared = m_shared, resolver = m_resolver, host = m_host, timing = m_timing] {
        std::vector<sockaddr_storage> result = resolver(host);
        const std::lock_guard guard(shared->mutex);
        const auto now = std::chrono::steady_clock::now();
        shared->expiresAt = now + (result.empty() ? timing.failureLifetime : timing.successLifetime);
        shared->addresses = std::move(result);
        shared->resolving = false;
        shared->answered.notify_all();
    }).detach();
}

bool SystemReachability::isNetworkReachable()
{
    if (m_host.trimmed().isEmpty()) {
        return false;
    }
    std::vector<sockaddr_storage> addresses;
    {
        const std::lock_guard lock(m_shared->mutex);
        const auto now = std::chrono::steady_clock::now();
        if (m_shared->resolving) {
            // One resolution at a time; one that has run this long is stuck,
            // and a request would wait on the same resolver.
            if (now - m_shared->resolvingSince >= m_timing.resolveTimeout) {
                return false;
            }
        } else if (!m_shared->addresses || now >= m_shared->expiresAt) {
            startResolution();
        }
        if (!m_shared->addresses) {
            return false; // no answer yet
        }
        addresses = *m_shared->addresses;
    }
    for (const sockaddr_storage &address : addresses) {
        if (hasRouteTo(address)) {
            return true;
        }
    }
    return false;
}

bool SystemReachability::waitForAnswerForTesting(std::chrono::milliseconds bound)
{
    std::unique_lock lock(m_shared->mutex);
    return m_shared->answered.wait_for(
        lock, bound, [this] { return m_shared->addresses.has_value() && !m_shared->resolving; });
}

std::optional<sockaddr_storage> SystemReachability::literalAddress(const QString &host)
{
    const QByteArray name = host.trimmed().toUtf8();
    if (name.isEmpty()) {
        return std::nullopt;
    }
    // Parses the text only; never asks DNS.
    const std::optional<std::vector<sockaddr_storage>> addresses = addressesOf(name, AI_NUMERICHOST);
    if (!addresses || addresses->empty()) {
        return std::nullopt;
    }
    return addresses->front();
}

std::vector<sockaddr_storage> SystemReachability::resolveWithSystem(const QString &host)
{
    const QByteArray name = host.trimmed().toUtf8();
    if (name.isEmpty()) {
        return {};
    }
    // A literal address is taken as is, without asking DNS.
    if (std::optional<std::vector<sockaddr_storage>> literal = addressesOf(name, AI_NUMERICHOST)) {
        return std::move(*literal);
    }
    // A name: ask only for the address families this machine has an address of its own in.
    return addressesOf(name, AI_ADDRCONFIG).value_or(std::vector<sockaddr_storage> {});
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
