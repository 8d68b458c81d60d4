#include "data/SystemReachability.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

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

    void wait()
    {
        std::unique_lock lock(mutex);
        opened.wait(lock, [this] { return open; });
    }
};

// Answers the resolver gives in turn; the last one repeats.
SystemReachability::Resolver answersInTurn(std::vector<std::vector<sockaddr_storage>> answers, std::atomic<int> &calls)
{
    return [answers = std::move(answers), &calls](const QString &) {
        const auto index = static_cast<size_t>(calls++);
        return answers.at(std::min(index, answers.size() - 1));
    };
}

const SystemReachability::Timing longLived {1500ms, 300s, 300s};

// How long a check may take at most while the resolver hangs: it must not wait on it at all.
constexpr auto promptly = 50ms;

template <typename Check>
std::chrono::steady_clock::duration timed(Check check)
{
    const auto start = std::chrono::steady_clock::now();
    check();
    return std::chrono::steady_clock::now() - start;
}

// Polls `condition` (which must not block) until it holds or `bound` passes; returns its last value.
template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds bound = 10s)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

} // namespace

TEST(SystemReachability, LiteralAndLocalNamesNeedNoNetwork)
{
    // 127.0.0.1 always has a route (the loopback interface) and needs no DNS, so it is known at once;
    // "localhost" comes from the hosts file, through the resolver thread.
    SystemReachability literal(QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(literal.isNetworkReachable());
    SystemReachability local(QStringLiteral("localhost"));
    ASSERT_TRUE(local.waitForAnswerForTesting(10s));
    EXPECT_TRUE(local.isNetworkReachable());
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
            QStringLiteral("api.example"), [&](const QString &) { return c.addresses; }, longLived);
        ASSERT_TRUE(reachability.waitForAnswerForTesting(10s));
        EXPECT_EQ(reachability.isNetworkReachable(), c.reachable);
    }
}

TEST(SystemReachability, AHangingResolverNeverBlocksTheCaller)
{
    auto gate = std::make_shared<Gate>();
    SystemReachability reachability(
        QStringLiteral("api.example"),
        [gate](const QString &) {
            ++gate->calls;
            gate->wait();
            return std::vector<sockaddr_storage> {ipv4("127.0.0.1")};
        },
        longLived);

    ASSERT_TRUE(eventually([&] { return gate->calls.load() == 1; })) << "the resolution did not start";
    // No answer yet: every check returns at once, as "no network", and no second resolution is started.
    for (int i = 0; i < 20; ++i) {
        bool reachable = true;
        EXPECT_LT(timed([&] { reachable = reachability.isNetworkReachable(); }), promptly);
        EXPECT_FALSE(reachable);
    }
    EXPECT_EQ(gate->calls.load(), 1);

    // The late answer is kept; from then on no resolution is needed.
    gate->release();
    ASSERT_TRUE(reachability.waitForAnswerForTesting(10s));
    EXPECT_TRUE(reachability.isNetworkReachable());
    EXPECT_TRUE(reachability.isNetworkReachable());
    EXPECT_EQ(gate->calls.load(), 1);
}

TEST(SystemReachability, AResolverStuckOnARefreshCountsAsNoNetworkOnceItsTimeIsUp)
{
    // The first answer comes at once; the refresh after it expires hangs.
    auto gate = std::make_shared<Gate>();
    SystemReachability reachability(QStringLiteral("api.example"),
        [gate](const QString &) {
            if (gate->calls++ > 0)
                gate->wait();
            return std::vector<sockaddr_storage> {ipv4("127.0.0.1")};
        },
        {20ms, 0ms, 300s});
    ASSERT_TRUE(reachability.waitForAnswerForTesting(10s));

    // The expired answer still stands while its refresh is young...
    bool reachable = false;
    EXPECT_LT(timed([&] { reachable = reachability.isNetworkReachable(); }), promptly);
    EXPECT_TRUE(reachable);
    ASSERT_TRUE(eventually([&] { return gate->calls.load() == 2; })) << "the refresh did not start";
    // ...and gives way to "no network" once the refresh has run too long, still without waiting for it.
    EXPECT_TRUE(eventually([&] {
        EXPECT_LT(timed([&] { reachable = reachability.isNetworkReachable(); }), promptly);
        return !reachable;
    }));
    EXPECT_EQ(gate->calls.load(), 2);
    gate->release();
}

TEST(SystemReachability, AFailedResolutionIsRememberedUntilItExpires)
{
    const std::vector<std::vector<sockaddr_storage>> failThenResolve {{}, {ipv4("127.0.0.1")}};
    {
        SCOPED_TRACE("failure still standing");
        std::atomic<int> calls {0};
        SystemReachability reachability(
            QStringLiteral("api.example"), answersInTurn(failThenResolve, calls), longLived);
        ASSERT_TRUE(reachability.waitForAnswerForTesting(10s));
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(reachability.isNetworkReachable());
        EXPECT_EQ(calls.load(), 1) << "a remembered failure was asked for again";
    }
    {
        SCOPED_TRACE("failure expired");
        std::atomic<int> calls {0};
        SystemReachability reachability(
            QStringLiteral("api.example"), answersInTurn(failThenResolve, calls), {1500ms, 300s, 0ms});
        ASSERT_TRUE(reachability.waitForAnswerForTesting(10s));
        // The expired failure answers this check and starts a new resolution, whose answer serves the next one.
        EXPECT_FALSE(reachability.isNetworkReachable());
        ASSERT_TRUE(reachability.waitForAnswerForTesting(10s));
        EXPECT_TRUE(reachability.isNetworkReachable());
        EXPECT_EQ(calls.load(), 2);
    }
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
            longLived);
        EXPECT_FALSE(reachability.isNetworkReachable());
    }
    // The object is gone; its resolver finishes afterwards without touching freed memory.
    gate->release();
    std::unique_lock lock(gate->mutex);
    EXPECT_TRUE(gate->opened.wait_for(lock, 5s, [&] { return gate->calls.load() == 1; }));
}
