/*
 * Tests PlaceSearchClient against a loopback HTTP server that stands in for the search service.
 * The tests cover the shape of each request, the reading of jsonv2 answers, telling errors apart
 * from an unreachable service, the transfer timeout, the cache, searches whose context is
 * destroyed and the request throttle. A further test runs VeganMapViewModel against a refused, a
 * hanging and a failing service. The fixture declares the server and the network before the
 * client, because the client is built from both. run() starts one search and turns the event loop
 * through waitUntil until its callback fires.
 */
#include "map/PlaceSearchClient.h"

#include "map/VeganMapViewModel.h"
#include "platform/Configuration.h"
#include "platform/Console.h"

#include "LoopbackHttpServer.h"
#include "WaitUntil.h"

#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTcpServer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

namespace ostrel {
namespace {

using test::waitUntil;

/// A search service on loopback: answers GET /search by its "q" parameter, records every request's query and
/// the time it arrived, and can keep an answer back for ever to play a service that hangs.
class SearchServer : public test::LoopbackHttpServer
{
public:
    // One record for each request that reaches /search, hanging ones included.
    struct Seen
    {
        QUrlQuery query;
        QByteArray userAgent;
        // Milliseconds since the server was built, counted by m_clock.
        qint64 atMs = 0;
    };

    SearchServer() { m_clock.start(); }

    // A second answer for the same q replaces the first.
    void answer(const QString &q, int status, const QByteArray &body) { m_answers.insert(q, {status, body}); }
    void hang(const QString &q) { m_hanging.insert(q); }

    [[nodiscard]] const QList<Seen> &seen() const { return m_seen; }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        if (request.url().path() != QLatin1String("/search"))
            return LoopbackHttpServer::handleRequest(request, socket);
        const QUrlQuery query(request.url());
        // Fully decoded, so the key matches the text passed to answer(), accents and "&" included.
        const QString q = query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
        QByteArray agent;
        for (const auto &[name, value] : request.headers()) {
            // Header names are compared case-insensitively; if several match, the last one wins.
            if (name.compare("User-Agent", Qt::CaseInsensitive) == 0)
                agent = value;
        }
        // The request is recorded before any reply is chosen, so hanging requests are counted as
        // well.
        m_seen.append({query, agent, m_clock.elapsed()});
        QHttpServerResponder responder = makeResponder(request, socket);
        if (m_hanging.contains(q)) {
            // Keeping the responder instead of writing to it leaves the request open with no reply
            // for as long as the server lives.
            m_held.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
            return true;
        }
        const auto found = m_answers.constFind(q);
        // A query with no answer set gets an empty JSON list with status 200.
        if (found == m_answers.constEnd())
            responder.write("[]", "application/json", QHttpServerResponder::StatusCode::Ok);
        else
            responder.write(
                found->second, "application/json", static_cast<QHttpServerResponder::StatusCode>(found->first));
        return true;
    }

private:
    QHash<QString, std::pair<int, QByteArray>> m_answers;
    QSet<QString> m_hanging;
    QList<Seen> m_seen;
    std::vector<std::unique_ptr<QHttpServerResponder>> m_held;
    QElapsedTimer m_clock;
};

// Answers in the service's jsonv2 form, as its documentation shows them.
const QByteArray kEveryCategory = R"([
 {"place_id":1,"licence":"Data (c) OpenStreetMap contributors, ODbL 1.0.","osm_type":"node","osm_id":11,
  "lat":"48.8566100","lon":"2.3522200","category":"amenity","type":"restaurant","place_rank":30,
  "importance":0.1,"addresstype":"amenity","name":"Le Potager Végétal","display_name":"Le Potager Végétal, Paris",
  "boundingbox":["48.85656","48.85666","2.35217","2.35227"]},
 {"place_id":2,"osm_type":"node","osm_id":12,"lat":"48.8570","lon":"2.3530","category":"amenity","type":"cafe",
  "name":"Café Ça Va","display_name":"Café Ça Va, Paris"},
 {"place_id":3,"osm_type":"node","osm_id":13,"lat":"48.8580","lon":"2.3540","category":"shop","type":"bakery",
  "name":"Boulangerie Kœur","display_name":"Boulangerie Kœur, Paris"},
 {"place_id":4,"osm_type":"way","osm_id":14,"lat":"48.8590","lon":"2.3550","category":"shop","type":"supermarket",
  "name":"Naturéo","display_name":"Naturéo, Paris"},
 {"place_id":5,"osm_type":"node","osm_id":15,"lat":"48.8600","lon":"2.3560","category":"shop","type":"clothes",
  "name":"Vegan Shoes","display_name":"Vegan Shoes, Paris"},
 {"place_id":6,"osm_type":"node","osm_id":16,"lat":"48.8610","lon":"2.3570","category":"amenity","type":"cafe",
  "name":"","display_name":"12, Rue Sans Nom, Paris"},
 {"place_id":7,"osm_type":"node","osm_id":17,"lat":"48.8620","lon":"2.3580","category":"shop","type":"deli",
  "display_name":"Rue Muette, Paris"},
 {"place_id":8,"osm_type":"node","osm_id":18,"lat":"48.8630","lon":"2.3590","category":"amenity","type":"bank",
  "name":"Banque Verte","display_name":"Banque Verte, Paris"},
 {"place_id":9,"osm_type":"relation","osm_id":19,"lat":"48.8566","lon":"2.3522","category":"boundary",
  "type":"administrative","name":"Paris","display_name":"Paris, France"}
])";

class PlaceSearchClientTest : public ::testing::Test
{
protected:
    PlaceSearchClientTest()
        : client(&network, server.baseUrl())
    {
        // Tests run the throttle fast; its own test checks the spacing.
        client.throttle().setInterval(std::chrono::milliseconds(0));
        // Four searches may run at once, so tests that start several searches are not serialised.
        client.throttle().setMaxConcurrent(4);
    }

    /// Runs one search to its end.
    std::optional<PlaceSearchResult> run(
        const QString &query, const MapRegion &region = MapRegion::around(48.8566, 2.3522))
    {
        std::optional<PlaceSearchResult> result;
        client.search(query, region, &context, [&](const PlaceSearchResult &r) { result = r; });
        // If the wait runs out, nullopt is returned, so the caller's ASSERT_TRUE fails instead of
        // the test hanging.
        if (!waitUntil([&] { return result.has_value(); }))
            return std::nullopt;
        return result;
    }

    SearchServer server;
    QNetworkAccessManager network;
    PlaceSearchClient client;
    QObject context;
};

TEST_F(PlaceSearchClientTest, SendsABoundedJsonv2SearchNamingTheApplication)
{
    // Centre 48.0/2.0 with a latitude span of 0.05 and a longitude span of 0.1 gives a viewbox of
    // 2 ± 0.05 and 48 ± 0.025: 1.95, 48.025, 2.05, 47.975.
    const std::optional<PlaceSearchResult> result
        = run(QStringLiteral("caf\u00e9 v\u00e9gane & more"), MapRegion {48.0, 2.0, 0.05, 0.1});
    ASSERT_TRUE(result);
    ASSERT_EQ(server.seen().size(), 1);
    const QUrlQuery &query = server.seen().first().query;
    EXPECT_EQ(
        query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("caf\u00e9 v\u00e9gane & more"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("format")), QStringLiteral("jsonv2"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("bounded")), QStringLiteral("1"));
    // left (west), top (north), right (east), bottom (south)
    const QStringList box = query.queryItemValue(QStringLiteral("viewbox")).split(QLatin1Char(','));
    ASSERT_EQ(box.size(), 4);
    EXPECT_DOUBLE_EQ(box[0].toDouble(), 1.95);
    EXPECT_DOUBLE_EQ(box[1].toDouble(), 48.025);
    EXPECT_DOUBLE_EQ(box[2].toDouble(), 2.05);
    EXPECT_DOUBLE_EQ(box[3].toDouble(), 47.975);
    // Only the prefix is checked, so the rest of the agent string may change freely.
    EXPECT_TRUE(server.seen().first().userAgent.startsWith("Ostrel"));
}

TEST_F(PlaceSearchClientTest, ReadsEveryCategoryAndKeepsAccentsAndMissingNames)
{
    server.answer(QStringLiteral("vegan restaurant"), 200, kEveryCategory);
    const std::optional<PlaceSearchResult> result = run(QStringLiteral("vegan restaurant"));
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->error);
    ASSERT_TRUE(result->items);
    const QList<PlaceSearchItem> &items = *result->items;
    // Of the nine entries, the amenity/bank and the boundary/administrative ones are dropped.
    ASSERT_EQ(items.size(), 7) << "the bank and the city are not places to show";

    struct Expected
    {
        std::optional<QString> name;
        PlaceCategory category;
        double latitude;
    };
    // An empty name and a missing name both come out as nullopt; supermarket and deli become
    // foodMarket and clothes becomes store. Coordinates are parsed from strings, so "48.8566100"
    // is read as 48.85661.
    const Expected expected[] = {
        {QStringLiteral("Le Potager V\u00e9g\u00e9tal"), PlaceCategory::restaurant, 48.85661},
        {QStringLiteral("Caf\u00e9 \u00c7a Va"), PlaceCategory::cafe, 48.8570},
        {QStringLiteral("Boulangerie K\u0153ur"), PlaceCategory::bakery, 48.8580},
        {QStringLiteral("Natur\u00e9o"), PlaceCategory::foodMarket, 48.8590},
        {QStringLiteral("Vegan Shoes"), PlaceCategory::store, 48.8600},
        {std::nullopt, PlaceCategory::cafe, 48.8610},
        {std::nullopt, PlaceCategory::foodMarket, 48.8620},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[static_cast<qsizetype>(i)].name, expected[i].name);
        EXPECT_EQ(items[static_cast<qsizetype>(i)].category, expected[i].category);
        EXPECT_DOUBLE_EQ(items[static_cast<qsizetype>(i)].latitude, expected[i].latitude);
    }
    EXPECT_DOUBLE_EQ(items[0].longitude, 2.35222);
}

TEST_F(PlaceSearchClientTest, EmptyAnswersErrorsAndUnreadableAnswers)
{
    struct Case
    {
        const char *why;
        int status;
        QByteArray body;
        bool error;
    };
    // Every one of these is an answer of the service: none says it cannot be reached.
    const Case cases[] = {
        {"empty result list", 200, "[]", false},
        {"server error", 500, "{\"error\":\"boom\"}", true},
        {"rate limited", 429, "", true},
        {"not json", 200, "<html>busy</html>", true},
        {"an object, not a list", 200, "{\"error\":{\"code\":400}}", true},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh query for each case keeps each case's answer apart from the others and out of
        // the cache.
        const QString q = QStringLiteral("query %1").arg(n++);
        server.answer(q, c.status, c.body);
        const std::optional<PlaceSearchResult> result = run(q);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->error.has_value(), c.error);
        EXPECT_FALSE(result->unreachable);
        if (!c.error) {
            ASSERT_TRUE(result->items);
            EXPECT_TRUE(result->items->isEmpty());
        }
    }
}

TEST_F(PlaceSearchClientTest, AHangingServiceEndsAsAnErrorAfterTheTransferTimeout)
{
    server.hang(QStringLiteral("vegan shop"));
    client.setTransferTimeout(std::chrono::milliseconds(200));
    QElapsedTimer clock;
    clock.start();
    const std::optional<PlaceSearchResult> result = run(QStringLiteral("vegan shop"));
    ASSERT_TRUE(result) << "the search must end by itself";
    EXPECT_TRUE(result->error);
    EXPECT_TRUE(result->unreachable) << "no answer came";
    // The 150 ms lower bound leaves slack below the 200 ms timeout for timer granularity.
    EXPECT_GE(clock.elapsed(), 150);
    // The timed-out search still gives its throttle slot back; otherwise later searches would wait
    // behind it.
    EXPECT_EQ(client.throttle().running(), 0) << "the slot is given back";
}

TEST_F(PlaceSearchClientTest, RepeatedSearchesComeFromTheCacheUntilItExpires)
{
    server.answer(QStringLiteral("vegan shop"), 200, kEveryCategory);
    ASSERT_TRUE(run(QStringLiteral("vegan shop")));
    const std::optional<PlaceSearchResult> again = run(QStringLiteral("vegan shop"));
    ASSERT_TRUE(again && again->items);
    EXPECT_EQ(again->items->size(), 7);
    // The second identical search is answered from the cache, so the server still counts one
    // request.
    EXPECT_EQ(server.seen().size(), 1);

    // The cache key includes the region, so the same text around another centre goes to the
    // server.
    ASSERT_TRUE(run(QStringLiteral("vegan shop"), MapRegion::around(0, 0)));
    EXPECT_EQ(server.seen().size(), 2) << "another region is another question";

    // Failures are not remembered.
    server.answer(QStringLiteral("tienda vegana"), 503, "");
    ASSERT_TRUE(run(QStringLiteral("tienda vegana")));
    ASSERT_TRUE(run(QStringLiteral("tienda vegana")));
    // Both 503 searches reach the server: 2 + 2 = 4 requests.
    EXPECT_EQ(server.seen().size(), 4);

    // With a lifetime of zero every entry is already expired, so both searches below are sent: 4 +
    // 2 = 6.
    client.setCacheLifetime(std::chrono::milliseconds(0));
    ASSERT_TRUE(run(QStringLiteral("magasin v\u00e9gane")));
    ASSERT_TRUE(run(QStringLiteral("magasin v\u00e9gane")));
    EXPECT_EQ(server.seen().size(), 6);
}

TEST_F(PlaceSearchClientTest, AGoneContextIsNeverAnsweredAndItsQueuedSearchesNeverSent)
{
    // With a single slot, "second" has to queue behind "first", which hangs.
    client.throttle().setMaxConcurrent(1);
    server.hang(QStringLiteral("first"));
    client.setTransferTimeout(std::chrono::milliseconds(300));
    auto gone = std::make_unique<QObject>();
    int calls = 0;
    client.search(
        QStringLiteral("first"), MapRegion::initial(), gone.get(), [&](const PlaceSearchResult &) { ++calls; });
    client.search(
        QStringLiteral("second"), MapRegion::initial(), gone.get(), [&](const PlaceSearchResult &) { ++calls; });
    // Waiting until "first" has arrived makes sure it is in flight and "second" is still queued
    // when the context goes.
    ASSERT_TRUE(waitUntil([&] { return server.seen().size() == 1; }));
    gone.reset();
    bool later = false;
    // "third" can start only when the slot of "first" comes free at its 300 ms timeout. By then
    // "second" has to have been skipped, because the server sees exactly "first" and "third", and
    // neither callback tied to the destroyed context is called.
    client.search(
        QStringLiteral("third"), MapRegion::initial(), &context, [&](const PlaceSearchResult &) { later = true; });
    ASSERT_TRUE(waitUntil([&] { return later; }));
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(server.seen().size(), 2);
    EXPECT_EQ(server.seen().last().query.queryItemValue(QStringLiteral("q")), QStringLiteral("third"));
}

/// A port on loopback where nothing listens: a connection there is refused at once.
quint16 closedPort()
{
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost));
    // Listening on the default port 0 picks a free port; the probe closes it when it goes out of
    // scope, so the returned port has nothing listening on it.
    return probe.serverPort();
}

TEST_F(PlaceSearchClientTest, ARefusedConnectionOrAnOversizedAnswerIsToldApart)
{
    PlaceSearchClient refused(&network, QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort())));
    std::optional<PlaceSearchResult> result;
    refused.search(
        QStringLiteral("vegan shop"), MapRegion::initial(), &context, [&](const PlaceSearchResult &r) { result = r; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->error);
    EXPECT_TRUE(result->unreachable);

    // An answer too large to read is abandoned by the client: the service did answer.
    server.answer(QStringLiteral("huge"), 200, QByteArray(PlaceSearchClient::maxAnswerBytes + 1024, ' '));
    const std::optional<PlaceSearchResult> huge = run(QStringLiteral("huge"));
    ASSERT_TRUE(huge);
    EXPECT_TRUE(huge->error);
    EXPECT_FALSE(huge->unreachable);
}

// A whole run of the map against a service that is down or failing, at the public service's pace (one search a
// second) and with the timeout the configuration gives: the run ends with the search alert at the first failure,
// instead of after fourteen of them (and never as "nothing found").
TEST(PlaceSearchRunTest, AServiceThatCannotBeReachedOrFailsEndsTheRunAtOnce)
{
    const ConsoleCapture console;
    SearchServer hanging;
    hanging.hang(QStringLiteral("vegan restaurant"));
    SearchServer failing;
    failing.answer(QStringLiteral("vegan restaurant"), 500, R"({"error":"internal"})");
    struct Case
    {
        const char *why;
        QString baseUrl;
        SearchServer *server;
        const char *message;
    };
    const Case cases[] = {
        {"connection refused", QStringLiteral("http://127.0.0.1:%1").arg(closedPort()), nullptr,
            "map_search_unavailable_message"},
        {"no answer before the timeout", hanging.baseUrl().toString(), &hanging, "map_search_unavailable_message"},
        {"HTTP 500", failing.baseUrl().toString(), &failing, "map_search_failed_message"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // The empty path and the two variables set the service address and a 300 ms timeout; the
        // interval keeps its default of one second, which the assertion checks.
        const Configuration configuration(QString(),
            {{QStringLiteral("OSTREL_PLACE_SEARCH_BASE_URL"), c.baseUrl},
                {QStringLiteral("OSTREL_PLACE_SEARCH_TIMEOUT_MS"), QStringLiteral("300")}});
        ASSERT_EQ(configuration.placeSearchInterval(), std::chrono::milliseconds(1000));
        QNetworkAccessManager network;
        PlaceSearchClient client(&network, configuration);
        VeganMapViewModel model;
        model.setPlaceSearch(&client);
        QSignalSpy finished(&model, &VeganMapViewModel::searchFinished);
        // The refused case has no server to count, so it always counts zero.
        const auto seen = [&c] { return c.server ? c.server->seen().size() : 0; };
        const qsizetype seenBefore = seen();
        QElapsedTimer clock;
        clock.start();
        // Centring starts the run of searches, one for each of VeganMapViewModel::queries().
        model.centerOnLocation(52.37, 4.89);
        ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }, std::chrono::seconds(20)));
        // The thirteen other searches, one a second, would have taken thirteen seconds at least.
        EXPECT_LT(clock.elapsed(), 13000);
        EXPECT_FALSE(model.searching());
        ASSERT_TRUE(model.alertItem());
        EXPECT_EQ(model.alertItem()->title, QStringLiteral("map_search_unavailable_title"));
        EXPECT_EQ(model.alertItem()->message, QString::fromLatin1(c.message));
        EXPECT_TRUE(model.places().isEmpty());
        // Nothing more goes out: the throttle's next turn (a second later) finds the run's searches dropped and
        // empties its queue without starting one. Had they been kept, the queue would empty only as the last of
        // them went out, thirteen seconds later, after the others had reached the server.
        ASSERT_TRUE(waitUntil([&] { return client.throttle().queued() == 0; }, std::chrono::seconds(20)));
        EXPECT_EQ(client.throttle().running(), 0);
        // At most the single failed search reaches the server.
        EXPECT_LE(seen(), seenBefore + 1);
    }
}

TEST(RequestThrottleTest, KeepsTheIntervalBetweenStartsAndTheConcurrencyBound)
{
    struct Case
    {
        int intervalMs;
        int maxConcurrent;
    };
    // Intervals of 60, 40 and 0 ms with one, two and three slots; each of the six jobs lasts 100
    // ms, which is longer than any interval.
    for (const Case c : {Case {60, 1}, Case {40, 2}, Case {0, 3}}) {
        SCOPED_TRACE(c.maxConcurrent);
        RequestThrottle throttle(std::chrono::milliseconds(c.intervalMs), c.maxConcurrent);
        QObject context;
        QElapsedTimer clock;
        clock.start();
        QList<qint64> starts;
        int running = 0;
        int mostRunning = 0;
        int done = 0;
        for (int i = 0; i < 6; ++i) {
            // Each job gets a Release handle; its slot stays taken until the handle is called.
            throttle.submit(&context, [&](RequestThrottle::Release release) {
                starts.append(clock.elapsed());
                mostRunning = std::max(mostRunning, ++running);
                // Each job outlasts the interval, then gives its slot back (twice: the second does nothing).
                QTimer::singleShot(100, &context, [&, release] {
                    --running;
                    ++done;
                    release();
                    release();
                });
            });
        }
        ASSERT_TRUE(waitUntil([&] { return done == 6; }));
        // Jobs outlast the interval, so the slots fill up. With {40, 2}, the second job starts at
        // 40 ms while the first runs until 100 ms, so exactly two are running.
        EXPECT_EQ(mostRunning, c.maxConcurrent);
        for (int i = 1; i < starts.size(); ++i)
            EXPECT_GE(starts[i] - starts[i - 1], c.intervalMs - 1) << i;
        // Back at zero after the double calls to release, so the second call was not counted
        // against the running total.
        EXPECT_EQ(throttle.running(), 0);
    }
}

} // namespace
} // namespace ostrel
