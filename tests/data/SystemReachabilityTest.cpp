#include "data/SystemReachability.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace ostrel;
using namespace std::chrono_literals;

namespace {

sockaddr_storage ipv4(const char *text)
{
    sockaddr_storage storage {};
    auto *address = reinterpret_cast<sockaddr_in *>(&storage);
    address->sin_family = AF_INET;
    address->sin_port = htons(443);
    inet_pton(AF_INET, text, &address->sin_addr);
    return storage;
}

// A resolver the test holds back until it opens the gate.
struct Gate
{
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<int> calls {0};

    void release()
    {
        const std::lock_guard lock(mutex);
        open = true;
        opened.notify_all();
    }
};

} // namespace

TEST(SystemReachability, LiteralAndLocalNamesNeedNoNetwork)
{
    // 127.0.0.1 always has a route (the loopback interface) and needs no DNS;
    // "localhost" comes from the hosts file.
    for (const char *host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        SystemReachability reachability(QString::fromLatin1(host));
        EXPECT_TRUE(reachability.isNetworkReachable());
    }
    for (const char *host : {"", "   "}) {
        SCOPED_TRACE(host);
        SystemReachability reachability(QString::fromLatin1(host));
        EXPECT_FALSE(reachability.isNetworkReachable());
    }
}

TEST(SystemReachability, DecidesFromResolvedAddressesAndRoutes)
{
    struct Case
    {
        const char *name;
        std::vector<sockaddr_storage> addresses;
        bool reachable;
    };
    sockaddr_storage unknownFamily {};
    unknownFamily.ss_family = AF_UNIX;
    const Case cases[] = {
        {"resolves to loopback", {ipv4("127.0.0.1")}, true},
        {"does not resolve", {}, false},
        {"only an address of no IP family", {unknownFamily}, false},
        {"second address routable", {unknownFamily, ipv4("127.0.0.1")}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SystemReachability reachability(
            QStringLiteral("api.example"), [&](const QString &) { return c.addresses; }, 1s, 300s);
        EXPECT_EQ(reachability.isNetworkReachable(), c.reachable);
    }
}

TEST(SystemReachability, SlowResolutionCountsAsNoNetworkAndIsCachedOnceDone)
{
    auto gate = std::make_shared<Gate>();
    SystemReachability reachability(
        QStringLiteral("api.example"),
        [gate](const QString &) {
            ++gate->calls;
            std::unique_lock lock(gate->mutex);
            gate->opened.wait(lock, [&] { return gate->open; });
            return std::vector<sockaddr_storage> {ipv4("127.0.0.1")};
        },
        200ms, 300s);

    // The resolver is stuck: the check gives up after its bound.
    EXPECT_FALSE(reachability.isNetworkReachable());
    EXPECT_FALSE(reachability.isNetworkReachable());
    EXPECT_EQ(gate->calls.load(), 1) << "a second resolution started while one was still running";

    gate->release();
    // The late answer fills the cache; from then on no resolution is needed.
    EXPECT_TRUE(reachability.isNetworkReachable());
    EXPECT_TRUE(reachability.isNetworkReachable());
    EXPECT_EQ(gate->calls.load(), 1);
}

TEST(SystemReachability, FailedResolutionIsRetriedNextTime)
{
    int calls = 0;
    SystemReachability reachability(
        QStringLiteral("api.example"),
        [&](const QString &) {
            ++calls;
            return calls == 1 ? std::vector<sockaddr_storage> {} : std::vector<sockaddr_storage> {ipv4("127.0.0.1")};
        },
        1s, 300s);
    EXPECT_FALSE(reachability.isNetworkReachable());
    EXPECT_TRUE(reachability.isNetworkReachable());
    EXPECT_EQ(calls, 2);
}

TEST(SystemReachability, ResolverThreadMayOutliveTheCheck)
{
    auto gate = std::make_shared<Gate>();
    {
        SystemReachability reachability(
            QStringLiteral("api.example"),
            [gate](const QString &) {
                std::unique_lock lock(gate->mutex);
                gate->opened.wait(lock, [&] { return gate->open; });
                ++gate->calls;
                gate->opened.notify_all();
                return std::vector<sockaddr_storage> {};
            },
            10ms, 300s);
        EXPECT_FALSE(reachability.isNetworkReachable());
    }
    // The object is gone; its resolver finishes afterwards without touching freed memory.
    gate->release();
    std::unique_lock lock(gate->mutex);
    EXPECT_TRUE(gate->opened.wait_for(lock, 5s, [&] { return gate->calls.load() == 1; }));
}
