/*
 * Tests the tile fetcher against a loopback HTTP server, with a temporary folder as its disk
 * cache. The fetcher is given the wanted tiles through setWanted and answers later through the
 * tileReady or tileFailed signals. The server can hold answers back, which keeps requests in
 * flight so the parallel bound, the queue order and cancellation can be watched. A separate
 * parameterized suite checks how the static tileUrl fills a template and which tiles or templates
 * it refuses.
 */
#include "map/TileFetcher.h"

#include "LoopbackHttpServer.h"
#include "TestImages.h"
#include "WaitUntil.h"
#include "data/OpenFoodFactsClient.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using test::LoopbackHttpServer;
using test::waitUntil;
using Tile = MapProjection::Tile;

// Builds the path the server answers on, in the same z/x/y order as the fixture's template; tile
// {5, 9, 4} gives "/tiles/4/5/9.png".
QByteArray tilePath(const Tile &tile)
{
    return "/tiles/" + QByteArray::number(tile.z) + "/" + QByteArray::number(tile.x) + "/" + QByteArray::number(tile.y)
        + ".png";
}

// One template case; name becomes the gtest parameter name, so it keeps to letters, digits and
// underscores.
struct UrlCase
{
    const char *name;
    const char *urlTemplate;
    Tile tile;
    const char *expected; // nullptr: no address
};

class TileUrlTest : public ::testing::TestWithParam<UrlCase>
{ };

TEST_P(TileUrlTest, FillsTheTemplate)
{
    const UrlCase &c = GetParam();
    const std::optional<QUrl> url = TileFetcher::tileUrl(QString::fromUtf8(c.urlTemplate), c.tile);
    if (!c.expected) {
        EXPECT_FALSE(url.has_value()) << url->toString().toStdString();
        return;
    }
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->toString().toStdString(), c.expected);
}

// Tile is {x, y, z}. Zoom 19 has 2^19 = 524288 tiles per axis, so 524287 is the last valid index.
// Zoom 3 has 8, so x = 8 is outside. Negative indices, a file scheme, a missing host and an empty
// template all give no address.
INSTANTIATE_TEST_SUITE_P(Templates, TileUrlTest,
    ::testing::Values(UrlCase {"osm", "https://tile.openstreetmap.org/{z}/{x}/{y}.png", {511, 340, 10},
                          "https://tile.openstreetmap.org/10/511/340.png"},
        UrlCase {"zoom0", "https://tile.openstreetmap.org/{z}/{x}/{y}.png", {0, 0, 0},
            "https://tile.openstreetmap.org/0/0/0.png"},
        UrlCase {"other_order_and_query", "http://127.0.0.1:8080/t?x={x}&y={y}&z={z}", {3, 5, 4},
            "http://127.0.0.1:8080/t?x=3&y=5&z=4"},
        UrlCase {"last_tile_at_19", "https://t.example/{z}/{x}/{y}.png", {524287, 524287, 19},
            "https://t.example/19/524287/524287.png"},
        UrlCase {"x_outside_level", "https://t.example/{z}/{x}/{y}.png", {8, 0, 3}, nullptr},
        UrlCase {"negative_y", "https://t.example/{z}/{x}/{y}.png", {0, -1, 3}, nullptr},
        UrlCase {"file_scheme", "file:///tmp/{z}/{x}/{y}.png", {0, 0, 0}, nullptr},
        UrlCase {"no_host", "https:///{z}/{x}/{y}.png", {0, 0, 0}, nullptr}, UrlCase {"empty", "", {0, 0, 0}, nullptr}),
    [](const ::testing::TestParamInfo<UrlCase> &info) { return std::string(info.param.name); });

// Each test gets its own server, network manager and cache folder, so no request counts or cached
// files carry over between tests.
class TileFetcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cacheDir.isValid());
        // The template points at the loopback server, so fetched paths match what tilePath
        // registers.
        m_template = m_server.baseUrl().toString() + QStringLiteral("/tiles/{z}/{x}/{y}.png");
    }

    std::unique_ptr<TileFetcher> makeFetcher()
    {
        // Every fetcher in one test shares the cache folder, so a second fetcher sees the files
        // the first one wrote.
        return std::make_unique<TileFetcher>(&m_network, m_template, m_cacheDir.path());
    }

    void serve(const Tile &tile, bool held = false)
    {
        // A held answer stays unsent until releaseHeld, keeping its request in flight.
        LoopbackHttpServer::Answer answer {200, test::pngBytes(256, 256), "image/png"};
        answer.held = held;
        m_server.setAnswer(tilePath(tile), answer);
    }

    // Counts only requests for this one tile, so a tile asked for twice shows as 2.
    [[nodiscard]] int requestsFor(const Tile &tile) const
    {
        int count = 0;
        for (const auto &request : m_server.requests()) {
            count += request.encodedPath == tilePath(tile) ? 1 : 0;
        }
        return count;
    }

    LoopbackHttpServer m_server;
    QNetworkAccessManager m_network;
    QTemporaryDir m_cacheDir;
    QString m_template;
};

TEST_F(TileFetcherTest, LoadsATileAndNamesTheApplication)
{
    const Tile tile {5, 9, 4};
    serve(tile);
    auto fetcher = makeFetcher();
    QSignalSpy ready(fetcher.get(), &TileFetcher::tileReady);
    fetcher->setWanted({tile});
    ASSERT_TRUE(waitUntil([&] { return ready.size() == 1; }));
    EXPECT_EQ(ready.at(0).at(0).value<Tile>(), tile);
    EXPECT_EQ(ready.at(0).at(1).value<QImage>().size(), QSize(256, 256));
    ASSERT_EQ(m_server.requests().size(), 1);
    const QByteArray agent = m_server.requests().at(0).header("user-agent");
    // The fetcher sends the same user agent as the product client.
    EXPECT_EQ(agent, OpenFoodFactsClient::userAgent().toUtf8());
    EXPECT_TRUE(agent.startsWith("Ostrel")) << agent.toStdString();
}

TEST_F(TileFetcherTest, SecondAskIsAnsweredFromTheDiskCache)
{
    const Tile tile {1, 2, 3};
    serve(tile);
    {
        auto fetcher = makeFetcher();
        QSignalSpy ready(fetcher.get(), &TileFetcher::tileReady);
        fetcher->setWanted({tile});
        ASSERT_TRUE(waitUntil([&] { return ready.size() == 1; }));
    }
    // A new fetcher on the same folder, as after a restart: the tile comes from disk, not the server.
    auto fetcher = makeFetcher();
    QSignalSpy ready(fetcher.get(), &TileFetcher::tileReady);
    fetcher->setWanted({tile});
    // Even a disk hit is delivered from the event loop, never synchronously.
    EXPECT_EQ(ready.size(), 0) << "answers never arrive inside the asking call";
    ASSERT_TRUE(waitUntil([&] { return ready.size() == 1; }));
    EXPECT_EQ(ready.at(0).at(1).value<QImage>().size(), QSize(256, 256));
    // Still 1: only the first fetcher's request reached the server.
    EXPECT_EQ(requestsFor(tile), 1);
}

TEST_F(TileFetcherTest, KeepsToTheParallelBoundAndServesTheListInOrder)
{
    QList<Tile> tiles;
    for (int x = 0; x < 7; ++x) {
        tiles.append({x, 1, 3});
        serve(tiles.last(), true);
    }
    auto fetcher = makeFetcher();
    QSignalSpy ready(fetcher.get(), &TileFetcher::tileReady);
    fetcher->setWanted(tiles);
    // Seven tiles with three left queued means the bound here is four.
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == TileFetcher::defaultMaxParallel; }));
    // Give the client every chance to send more than it may.
    waitUntil([] { return false; }, std::chrono::milliseconds {150});
    EXPECT_EQ(m_server.requests().size(), TileFetcher::defaultMaxParallel);
    EXPECT_EQ(fetcher->inFlightCount(), TileFetcher::defaultMaxParallel);
    EXPECT_EQ(fetcher->queuedCount(), 3);
    // The first ones asked for are the first sent.
    for (int i = 0; i < TileFetcher::defaultMaxParallel; ++i) {
        EXPECT_EQ(requestsFor(tiles.at(i)), 1) << i;
    }
    // Each answer frees a slot for the next tile in line, until all arrive.
    while (ready.size() < tiles.size()) {
        ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() > 0; }));
        EXPECT_LE(m_server.heldCount(), TileFetcher::defaultMaxParallel);
        m_server.releaseHeld();
        ASSERT_TRUE(waitUntil([&] { return fetcher->inFlightCount() == 0 || m_server.heldCount() > 0; }));
        waitUntil([&] { return ready.size() == tiles.size() || m_server.heldCount() > 0; });
    }
    EXPECT_EQ(m_server.requests().size(), tiles.size());
}

TEST_F(TileFetcherTest, TilesThatLeftTheViewAreCancelledAndTheNewViewComesFirst)
{
    QList<Tile> oldView;
    QList<Tile> newView;
    for (int x = 0; x < 6; ++x) {
        oldView.append({x, 0, 4});
        newView.append({x, 9, 4});
        serve(oldView.last(), true);
        serve(newView.last(), true);
    }
    auto fetcher = makeFetcher();
    QSignalSpy ready(fetcher.get(), &TileFetcher::tileReady);
    QSignalSpy failed(fetcher.get(), &TileFetcher::tileFailed);
    fetcher->setWanted(oldView);
    // Six old tiles with four sent and two queued.
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 4; }));

    // The view moved: one old tile (x = 1) is still visible, behind the new ones.
    QList<Tile> moved = newView.mid(0, 3);
    moved.append(oldView.at(1));
    // Old x = 1 stays in flight while old x = 0, 2 and 3 are cancelled, freeing three slots for
    // the three new tiles. That gives 1 + 3 = 4 in flight, and nothing queued, because old x = 4
    // and 5 are dropped.
    fetcher->setWanted(moved);
    EXPECT_EQ(fetcher->inFlightCount(), 4);
    EXPECT_EQ(fetcher->queuedCount(), 0);
    ASSERT_TRUE(waitUntil([&] { return m_server.requests().size() == 4 + 3; }));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(requestsFor(newView.at(i)), 1) << i;
    }
    // Old tiles that left the view are never asked for again; the queued ones were never sent.
    for (int x : {4, 5}) {
        EXPECT_EQ(requestsFor(oldView.at(x)), 0) << x;
    }
    // Cancelled tiles are neither delivered nor counted as failures.
    waitUntil([] { return false; }, std::chrono::milliseconds {100});
    EXPECT_EQ(ready.size(), 0);
    EXPECT_EQ(failed.size(), 0);
}

TEST_F(TileFetcherTest, FailuresAreReportedAndNotRetriedAtOnce)
{
    // No answer is registered for this path.
    const Tile missing {2, 2, 2}; // the server answers 404
    const Tile notAnImage {3, 3, 2}; // 200 with a body that is no picture
    const Tile good {1, 1, 2};
    m_server.setAnswer(tilePath(notAnImage), LoopbackHttpServer::Answer {200, "<html>busy</html>", "text/html"});
    serve(good);
    auto fetcher = makeFetcher();
    QSignalSpy ready(fetcher.get(), &TileFetcher::tileReady);
    QSignalSpy failed(fetcher.get(), &TileFetcher::tileFailed);
    fetcher->setWanted({missing, notAnImage, good});
    ASSERT_TRUE(waitUntil([&] { return failed.size() == 2 && ready.size() == 1; }));
    EXPECT_EQ(ready.at(0).at(0).value<Tile>(), good);

    // Asked again right away (a small pan): the good tile comes from the cache, the failed ones wait.
    fetcher->setWanted({missing, notAnImage, good});
    ASSERT_TRUE(waitUntil([&] { return ready.size() == 2; }));
    waitUntil([] { return false; }, std::chrono::milliseconds {100});
    EXPECT_EQ(m_server.requests().size(), 3);
    EXPECT_EQ(failed.size(), 2);
}

TEST_F(TileFetcherTest, ATileThatNeverArrivesTimesOutAsAFailure)
{
    const Tile slow {0, 0, 0};
    serve(slow, true);
    auto fetcher = makeFetcher();
    // The held answer is never released, so only this 200 ms timeout can end the request.
    fetcher->setTransferTimeout(std::chrono::milliseconds {200});
    QSignalSpy failed(fetcher.get(), &TileFetcher::tileFailed);
    fetcher->setWanted({slow});
    ASSERT_TRUE(waitUntil([&] { return failed.size() == 1; }, std::chrono::seconds {5}));
    // A timed-out request leaves the in-flight count, freeing its slot.
    EXPECT_EQ(fetcher->inFlightCount(), 0);
}

} // namespace
} // namespace ostrel
