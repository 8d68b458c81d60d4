/*
 * Drives OpenFoodFactsClient against a loopback HTTP server whose answer each test sets per path,
 * and checks the outcome kind handed to the callback and the lines written to the console. The
 * fixture owns one network manager, server, context object and client aimed at the server's base
 * address. lookUp and downloadImage start a request, spin the event loop until the callback fires,
 * and return what arrived. The address tests need no server and check barcode encoding and address
 * building directly; one size-limit table is run by both the product test and the image test.
 */
#include "data/OpenFoodFactsClient.h"

#include "LoopbackHttpServer.h"
#include "TestImages.h"
#include "WaitUntil.h"
#include "platform/Console.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QThread>

#include <memory>

using namespace ostrel;
using ostrel::test::LoopbackHttpServer;
using ostrel::test::paddedPngBytes;
using ostrel::test::pngBytes;
using ostrel::test::waitUntil;

namespace {

class OpenFoodFactsClientTest : public ::testing::Test
{
protected:
    // Runs one lookup to its end and returns the outcome it delivered.
    std::optional<ProductLookupOutcome> lookUp(OpenFoodFactsClient &client, const QString &code)
    {
        // The outcome stays empty until the callback runs; the count catches a second delivery.
        std::optional<ProductLookupOutcome> outcome;
        int calls = 0;
        EXPECT_TRUE(client.fetchProduct(code, &m_context, [&](const ProductLookupOutcome &o) {
            outcome = o;
            ++calls;
        }));
        // Checked before any event is processed: an answer given from inside fetchProduct itself
        // would already have filled the outcome.
        EXPECT_FALSE(outcome.has_value()) << "answered before the request could be sent";
        EXPECT_TRUE(waitUntil([&] { return calls > 0; }));
        // By the time the wait ends, a duplicate delivery would show as a count above one.
        EXPECT_EQ(calls, 1);
        return outcome;
    }

    // Runs one image download to its end; nullopt inside when no image was kept.
    std::optional<std::optional<QByteArray>> downloadImage(OpenFoodFactsClient &client, const QString &url)
    {
        // The outer optional is empty until the callback runs; the inner one is what the client
        // delivered, and it is empty when the image was dropped.
        std::optional<std::optional<QByteArray>> result;
        // The picture is decoded on a worker; the answer must still come back on the main thread.
        const auto done = [&](const std::optional<QByteArray> &bytes) {
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            result = bytes;
        };
        // A refused address starts nothing and queues no callback, which the caller sees as an
        // empty outer optional.
        if (!client.fetchImage(url, &m_context, done)) {
            return std::nullopt;
        }
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        return result;
    }

    QNetworkAccessManager m_network;
    LoopbackHttpServer m_server;
    QObject m_context;
    // Members are built in declaration order, so the server already listens when the client reads
    // its base address, and the client is destroyed before the server and network manager it uses.
    OpenFoodFactsClient m_client {&m_network, m_server.baseUrl()};
};

} // namespace

TEST(OpenFoodFactsClientAddress, BarcodeIsEncodedAsOnePathSegment)
{
    struct Case
    {
        QString code;
        std::optional<QString> encoded;
    };
    // Characters outside the plain set are percent-encoded as UTF-8, so "a/b" gives a%2Fb and
    // "Grüße" gives Gr%C3%BC%C3%9Fe; "..." stays as it is, while ".", "..", codes whose "/" or "\"
    // pieces include "." or "..", empty text and a lone surrogate give no encoding.
    const Case cases[] = {
        {QStringLiteral("3017620422003"), QStringLiteral("3017620422003")},
        {QStringLiteral("a/b"), QStringLiteral("a%2Fb")},
        {QStringLiteral("x?y#z&w=1"), QStringLiteral("x%3Fy%23z%26w%3D1")},
        {QStringLiteral("50 %"), QStringLiteral("50%20%25")},
        {QStringLiteral("Grüße"), QStringLiteral("Gr%C3%BC%C3%9Fe")}, {QStringLiteral("1.5"), QStringLiteral("1.5")},
        {QStringLiteral("..."), QStringLiteral("...")},
        // Pieces that would climb the path if a server decoded %2F first.
        {QStringLiteral("."), std::nullopt}, {QStringLiteral(".."), std::nullopt},
        {QStringLiteral("../../admin"), std::nullopt}, {QStringLiteral("a/./b"), std::nullopt},
        {QStringLiteral("a/.."), std::nullopt}, {QStringLiteral("..\\x"), std::nullopt}, {QString(), std::nullopt},
        {QString(QChar(0xD800)), std::nullopt}, // lone surrogate: no UTF-8 form
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(OpenFoodFactsClient::encodeBarcode(c.code), c.encoded);
    }
}

TEST(OpenFoodFactsClientAddress, ProductAddressKeepsTheConfiguredHostAndPrefix)
{
    QNetworkAccessManager network;
    struct Case
    {
        const char *base;
        const char *code;
        const char *expected; // nullptr: no address can be formed
    };
    const Case cases[] = {
        {"https://world.openfoodfacts.org", "737628064502",
            "https://world.openfoodfacts.org/api/v0/product/737628064502.json"},
        {"https://world.openfoodfacts.org/", "1", "https://world.openfoodfacts.org/api/v0/product/1.json"},
        {"http://127.0.0.1:8080/off/?x=1", "1", "http://127.0.0.1:8080/off/api/v0/product/1.json"},
        {"https://world.openfoodfacts.org", "a/b", "https://world.openfoodfacts.org/api/v0/product/a%2Fb.json"},
        {"https://world.openfoodfacts.org", "..", nullptr},
        {"", "1", nullptr},
        {"file:///srv/off", "1", nullptr},
        {"ftp://world.openfoodfacts.org", "1", nullptr},
        {"not a url", "1", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.base) + " " + c.code);
        const OpenFoodFactsClient client(&network, QUrl(QString::fromUtf8(c.base)));
        const std::optional<QUrl> url = client.productUrl(QString::fromUtf8(c.code));
        if (c.expected) {
            ASSERT_TRUE(url.has_value());
            // Compared in encoded form, so the check also sees that a%2Fb stays one path segment
            // instead of turning back into "/".
            EXPECT_EQ(url->toEncoded().toStdString(), c.expected);
        } else {
            EXPECT_FALSE(url.has_value());
        }
    }
}

TEST(OpenFoodFactsClientAddress, NoAddressWritesInvalidUrlAndNeverCallsBack)
{
    QNetworkAccessManager network;
    OpenFoodFactsClient client(&network, QUrl());
    ConsoleCapture console;
    bool called = false;
    // An empty base forms no address, so fetchProduct reports that nothing started; a null context
    // is passed here because no callback is expected at all.
    EXPECT_FALSE(
        client.fetchProduct(QStringLiteral("1"), nullptr, [&](const ProductLookupOutcome &) { called = true; }));
    // One pass of the event loop would run a queued callback, so a delayed delivery would still
    // set the flag.
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
    // The failure leaves exactly one console line and no outcome.
    EXPECT_EQ(console.lines(), QStringList {QStringLiteral("Invalid URL")});
}

TEST_F(OpenFoodFactsClientTest, RecordedAnswersAreFound)
{
    m_server.serveRecordedAnswers();
    ConsoleCapture console;
    for (const char *code : {"3017620422003", "3168930007432", "0762111949622"}) {
        SCOPED_TRACE(code);
        const auto outcome = lookUp(m_client, QString::fromLatin1(code));
        ASSERT_TRUE(outcome.has_value());
        // Each recorded body must decode as found, with status 1 and the barcode that was asked
        // for.
        EXPECT_EQ(outcome->kind, ProductLookupOutcome::Kind::found);
        ASSERT_TRUE(outcome->response.has_value());
        EXPECT_EQ(outcome->response->status, 1);
        EXPECT_EQ(outcome->response->product.code, QString::fromLatin1(code));
    }
    // A found product writes nothing; if lines do appear, they are joined into the failure
    // message.
    EXPECT_TRUE(console.lines().isEmpty()) << console.lines().join(u'\n').toStdString();
}

TEST_F(OpenFoodFactsClientTest, RequestCarriesPathAndHeaders)
{
    m_server.setAnswer("/api/v0/product/a%2Fb%3Fc.json", {200, R"({"status": 0})"});
    // The application version is process-wide, so it is saved here and put back after the loop,
    // and later tests see it unchanged.
    const QString previousVersion = QCoreApplication::applicationVersion();
    struct Case
    {
        QString appVersion;
        QByteArray userAgent;
    };
    // With no version set, the User-Agent reads Version 1.0; a set version appears as given.
    const Case cases[] = {
        {QString(), "Ostrel - Linux - Version 1.0"},
        {QStringLiteral("2.4.1"), "Ostrel - Linux - Version 2.4.1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.userAgent.toStdString());
        QCoreApplication::setApplicationVersion(c.appVersion);
        ConsoleCapture console;
        const auto outcome = lookUp(m_client, QStringLiteral("a/b?c"));
        ASSERT_TRUE(outcome.has_value());
        // The answer holds status 0, so with HTTP 200 each lookup ends as notFound.
        EXPECT_EQ(outcome->kind, ProductLookupOutcome::Kind::notFound);
        // The server keeps the requests it received, and the last one belongs to this lookup.
        const LoopbackHttpServer::Request &request = m_server.requests().constLast();
        EXPECT_EQ(request.encodedPath, "/api/v0/product/a%2Fb%3Fc.json");
        EXPECT_EQ(request.header("User-Agent"), c.userAgent);
        EXPECT_EQ(request.header("Accept"), "application/json");
    }
    QCoreApplication::setApplicationVersion(previousVersion);
}

// Every kind of answer the client tells apart, with its outcome and console line. What the lookup makes of
// each outcome is checked once per outcome in ProductLookupTest.
TEST_F(OpenFoodFactsClientTest, EachFailureHasItsOutcomeAndConsoleLine)
{
    using Kind = ProductLookupOutcome::Kind;
    struct Case
    {
        const char *name;
        LoopbackHttpServer::Answer answer;
        Kind kind;
        QString line;
    };
    const QString notFoundText = qtTrId("product_not_found");
    // A 404 or 500 answer gives unknownError with its HTTP line, except a 404 whose JSON says
    // status 0, which gives notFoundByErrorStatus. A successful status with an empty body gives
    // unknownError; a body that cannot be read, or that lacks the product, gives decodingError.
    // Status 0 gives notFound, also with HTTP 203.
    const Case cases[] = {
        {"HTTP 404", {404, "{}"}, Kind::unknownError,
            QStringLiteral("Open Food Facts returned HTTP 404 for barcode 42")},
        {"HTTP 404 page", {404, "<html>Not Found</html>", "text/html"}, Kind::unknownError,
            QStringLiteral("Open Food Facts returned HTTP 404 for barcode 42")},
        // The database's own answer for a code it does not hold.
        {"HTTP 404 saying status 0", {404, R"({"code": "42", "status": 0, "status_verbose": "product not found"})"},
            Kind::notFoundByErrorStatus, QStringLiteral("Open Food Facts returned HTTP 404 for barcode 42")},
        {"HTTP 404 saying status 1", {404, R"({"status": 1, "product": {}})"}, Kind::unknownError,
            QStringLiteral("Open Food Facts returned HTTP 404 for barcode 42")},
        {"HTTP 500 saying status 0", {500, R"({"status": 0})"}, Kind::unknownError,
            QStringLiteral("Open Food Facts returned HTTP 500 for barcode 42")},
        {"HTTP 500", {500, R"({"status": 1, "product": {}})"}, Kind::unknownError,
            QStringLiteral("Open Food Facts returned HTTP 500 for barcode 42")},
        {"empty body", {200, ""}, Kind::unknownError, QStringLiteral("No data received")},
        {"not JSON", {200, "<html>busy</html>", "text/html"}, Kind::decodingError,
            QStringLiteral("Error decoding product response: The data couldn't be read because it isn't in the correct "
                           "format.")},
        {"status unreadable", {200, R"({"status": "one"})"}, Kind::decodingError,
            QStringLiteral("Error decoding product response: The data couldn't be read because it isn't in the correct "
                           "format.")},
        {"product missing", {200, R"({"status": 1})"}, Kind::decodingError,
            QStringLiteral("Error decoding product response: The data couldn't be read because it is missing.")},
        {"product null", {200, R"({"status": 1, "product": null})"}, Kind::decodingError,
            QStringLiteral(
                "Value not found: ApiProduct, Expected an object for key \"product\" but found null instead.")},
        {"status 0", {200, R"({"status": 0, "code": "42", "status_verbose": "product not found"})"}, Kind::notFound,
            notFoundText},
        {"status 0 with HTTP 203", {203, R"({"status": 0})"}, Kind::notFound, notFoundText},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case answers the same path, so each new answer replaces the last one before its
        // lookup.
        m_server.setAnswer("/api/v0/product/42.json", c.answer);
        ConsoleCapture console;
        const auto outcome = lookUp(m_client, QStringLiteral("42"));
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->kind, c.kind);
        // No failing kind carries a response, notFound included.
        EXPECT_FALSE(outcome->response.has_value());
        EXPECT_EQ(console.lines(), QStringList {c.line});
    }
}

TEST_F(OpenFoodFactsClientTest, UnreachableServerIsATransportError)
{
    // A client of its own, aimed at a port with no server, whose refused connection ends as
    // transportError.
    OpenFoodFactsClient client(&m_network, LoopbackHttpServer::closedPortUrl());
    ConsoleCapture console;
    const auto outcome = lookUp(client, QStringLiteral("42"));
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->kind, ProductLookupOutcome::Kind::transportError);
    ASSERT_EQ(console.lines().size(), 1);
    EXPECT_EQ(console.lines().constFirst(), QStringLiteral("Error fetching product: Connection refused"));
}

TEST_F(OpenFoodFactsClientTest, SlowAnswerArrivesOnlyWhenTheServerSendsIt)
{
    // The last field makes the server hold the answer until releaseHeld, so the test controls when
    // it is sent.
    m_server.setAnswer("/api/v0/product/3017620422003.json",
        {200, m_server.recordedAnswer(QStringLiteral("3017620422003")), "application/json", true});
    std::optional<ProductLookupOutcome> outcome;
    ASSERT_TRUE(m_client.fetchProduct(
        QStringLiteral("3017620422003"), &m_context, [&](const ProductLookupOutcome &o) { outcome = o; }));
    // The server holds the request; nothing may reach the caller meanwhile.
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    // heldCount shows only that the request arrived; this pass lets anything the client queued run
    // before the check that nothing was delivered.
    QCoreApplication::processEvents();
    EXPECT_FALSE(outcome.has_value());

    // Releasing the held answer is what lets the found product, with its name, arrive.
    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome->kind, ProductLookupOutcome::Kind::found);
    EXPECT_EQ(outcome->response->product.product_name, QStringLiteral("Nutella"));
}

TEST_F(OpenFoodFactsClientTest, TransferTimeoutIsATransportError)
{
    // Held and never released before the timeout, so only the client's 150 ms transfer timeout can
    // end this lookup.
    m_server.setAnswer("/api/v0/product/42.json", {200, R"({"status": 1, "product": {}})", "application/json", true});
    m_client.setTransferTimeout(std::chrono::milliseconds {150});
    ConsoleCapture console;
    int calls = 0;
    std::optional<ProductLookupOutcome> outcome;
    ASSERT_TRUE(m_client.fetchProduct(QStringLiteral("42"), &m_context, [&](const ProductLookupOutcome &o) {
        outcome = o;
        ++calls;
    }));
    ASSERT_TRUE(waitUntil([&] { return calls > 0; }));
    EXPECT_EQ(outcome->kind, ProductLookupOutcome::Kind::transportError);
    EXPECT_EQ(console.lines(), QStringList {QStringLiteral("Error fetching product: The request timed out.")});

    // The server answers after all, too late: the client has given up and must not answer twice. A second
    // lookup, answered at once, runs the event loop past the moment the late answer arrives.
    m_server.releaseHeld();
    // An answer given at once; its lookup keeps the loop running while the late answer comes in.
    m_server.setAnswer("/api/v0/product/43.json", {200, R"({"status": 0})"});
    const auto later = lookUp(m_client, QStringLiteral("43"));
    ASSERT_TRUE(later.has_value());
    EXPECT_EQ(later->kind, ProductLookupOutcome::Kind::notFound);
    // Still one delivery: the released answer did not reach the first callback a second time.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(outcome->kind, ProductLookupOutcome::Kind::transportError);
    // Two lines only, the timeout and the second lookup's not-found text; the late answer adds
    // none.
    EXPECT_EQ(console.lines(),
        (QStringList {QStringLiteral("Error fetching product: The request timed out."), qtTrId("product_not_found")}));
}

TEST_F(OpenFoodFactsClientTest, CallbackIsDroppedWhenItsContextIsGone)
{
    m_server.setAnswer("/api/v0/product/42.json", {200, R"({"status": 0})", "application/json", true});
    auto context = std::make_unique<QObject>();
    bool called = false;
    ASSERT_TRUE(m_client.fetchProduct(
        QStringLiteral("42"), context.get(), [&](const ProductLookupOutcome &) { called = true; }));
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    // The context is deleted while its request is held, so the answer comes back after its owner
    // is gone.
    context.reset();
    m_server.releaseHeld();
    // A second lookup on the same connection proves the first answer was processed.
    m_server.setAnswer("/api/v0/product/43.json", {200, R"({"status": 0})"});
    ConsoleCapture console;
    const auto later = lookUp(m_client, QStringLiteral("43"));
    ASSERT_TRUE(later.has_value());
    // The callback bound to the deleted context must not run; the flag stays false.
    EXPECT_FALSE(called);
}

TEST_F(OpenFoodFactsClientTest, ImageIsKeptOnlyFromAnImageAnswer)
{
    const QByteArray png = pngBytes();
    struct Case
    {
        const char *name;
        LoopbackHttpServer::Answer answer;
        bool kept;
        QString line;
    };
    // An image is judged by its bytes and status, not its Content-Type: a PNG sent as text/plain
    // is kept, while HTML, half a PNG or an empty body is not, and a 404 drops it even with an
    // image body.
    const Case cases[] = {
        {"PNG", {200, png, "image/png"}, true, QString()},
        {"PNG served as text", {200, png, "text/plain"}, true, QString()},
        {"404 with an image body", {404, png, "image/png"}, false,
            QStringLiteral("Error fetching image data: HTTP 404")},
        {"500", {500, "oops", "text/plain"}, false, QStringLiteral("Error fetching image data: HTTP 500")},
        {"HTML page", {200, "<html></html>", "text/html"}, false,
            QStringLiteral("Error fetching image data: the answer is not an image")},
        {"truncated PNG", {200, png.left(png.size() / 2), "image/png"}, false,
            QStringLiteral("Error fetching image data: the answer is not an image")},
        {"empty", {200, "", "image/jpeg"}, false,
            QStringLiteral("Error fetching image data: the answer is not an image")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_server.setAnswer("/images/front.png", c.answer);
        ConsoleCapture console;
        // fetchImage takes a full address, so it is built from the server's base address and the
        // path that was set.
        const auto result
            = downloadImage(m_client, m_server.baseUrl().toString() + QStringLiteral("/images/front.png"));
        ASSERT_TRUE(result.has_value()) << "the download did not start";
        EXPECT_EQ(result->has_value(), c.kept);
        if (c.kept) {
            // The kept bytes must equal the bytes sent, byte for byte.
            EXPECT_EQ(**result, png);
            EXPECT_TRUE(console.lines().isEmpty());
        } else {
            EXPECT_EQ(console.lines(), QStringList {c.line});
        }
    }
}

TEST_F(OpenFoodFactsClientTest, ImageFromAnUnreachableHostIsDropped)
{
    ConsoleCapture console;
    // A port with no server: the download starts, then the image is dropped with the
    // refused-connection line.
    const auto result = downloadImage(m_client, LoopbackHttpServer::closedPortUrl().toString() + QStringLiteral("/front.jpg"));
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value());
    EXPECT_EQ(console.lines(), QStringList {QStringLiteral("Error fetching image data: Connection refused")});
}

TEST_F(OpenFoodFactsClientTest, OnlyWebImageAddressesAreFetched)
{
    m_server.setAnswer("/front.png", {200, pngBytes(), "image/png"});
    const QString port = QString::number(m_server.baseUrl().port());
    // Refused before any request: no address, empty or blank text, schemes other than http, a
    // relative path, an http address with no host, and text that is no address.
    const std::optional<QString> refused[] = {
        std::nullopt,
        QString(),
        QStringLiteral("   "),
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("ftp://127.0.0.1:") + port + QStringLiteral("/front.png"),
        QStringLiteral("data:image/png;base64,iVBORw0KGgo="),
        QStringLiteral("javascript:alert(1)"),
        QStringLiteral("/front.png"),
        QStringLiteral("http:///front.png"),
        QStringLiteral("no address at all"),
    };
    ConsoleCapture console;
    for (const std::optional<QString> &url : refused) {
        SCOPED_TRACE(url.value_or(QStringLiteral("(absent)")).toStdString());
        bool called = false;
        EXPECT_FALSE(m_client.fetchImage(url, &m_context, [&](const std::optional<QByteArray> &) { called = true; }));
        QCoreApplication::processEvents();
        EXPECT_FALSE(called);
    }
    // None of the refused addresses reached the server or wrote a line.
    EXPECT_TRUE(m_server.requests().isEmpty());
    EXPECT_TRUE(console.lines().isEmpty());

    // The same image over http is fetched, whatever the case of the scheme.
    const auto result
        = downloadImage(m_client, QStringLiteral("HTTP://127.0.0.1:") + port + QStringLiteral("/front.png"));
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->has_value());
}

namespace {

// How a size-limit case sends its body.
enum class Sending
{
    withLength, ///< Content-Length and the whole body
    withoutLength, ///< no length; the size shows only as bytes arrive
    lengthOnly, ///< a Content-Length over the limit, then a trickle that never ends
};

// Builds what a size case sends. For lengthOnly it is only the first 16 bytes under a
// Content-Length of limit + 1, so the announced size alone is over the limit.
LoopbackHttpServer::Answer sizedAnswer(
    const QByteArray &body, const QByteArray &contentType, Sending sending, qint64 limit)
{
    LoopbackHttpServer::Answer answer {200, body, contentType};
    answer.withoutLength = sending == Sending::withoutLength;
    if (sending == Sending::lengthOnly) {
        answer.body = body.left(16);
        answer.announcedLength = limit + 1;
    }
    return answer;
}

// size is how many bytes the body goes past the limit: 0 is exactly at it, 1 is one byte over.
struct SizeCase
{
    const char *name;
    qint64 size;
    Sending sending;
    bool kept;
};

// At the limit both ways of learning the size keep the body; beyond it the
// reply is abandoned, also when the server only announces a huge body and
// would take long to send it.
const SizeCase sizeCases[] = {
    {"at the limit, length told", 0, Sending::withLength, true},
    {"at the limit, length not told", 0, Sending::withoutLength, true},
    {"one byte over, length told", 1, Sending::withLength, false},
    {"one byte over, length not told", 1, Sending::withoutLength, false},
    {"huge length announced", 1, Sending::lengthOnly, false},
};

} // namespace

TEST_F(OpenFoodFactsClientTest, ProductAnswerOverTheSizeLimitIsAnUnknownError)
{
    const qint64 limit = OpenFoodFactsClient::maxProductAnswerBytes;
    // A found product of exactly `size` bytes.
    const auto answerOfSize = [](qint64 size) {
        const QByteArray head = R"({"status":1,"product":{"code":"42","product_name":")";
        const QByteArray tail = R"("}})";
        // Pads the product name with 'x' so that head, padding and tail add up to size; at limit +
        // 1 the padding is one byte longer and the body still decodes as a found product.
        return head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
    };
    // Without the limit the announced-only answer would run into this timeout instead.
    m_client.setTransferTimeout(std::chrono::seconds {5});
    for (const SizeCase &c : sizeCases) {
        SCOPED_TRACE(c.name);
        m_server.setAnswer(
            "/api/v0/product/42.json", sizedAnswer(answerOfSize(limit + c.size), "application/json", c.sending, limit));
        ConsoleCapture console;
        const auto outcome = lookUp(m_client, QStringLiteral("42"));
        ASSERT_TRUE(outcome.has_value());
        if (c.kept) {
            EXPECT_EQ(outcome->kind, ProductLookupOutcome::Kind::found);
            EXPECT_TRUE(console.lines().isEmpty());
        } else {
            EXPECT_EQ(outcome->kind, ProductLookupOutcome::Kind::unknownError);
            EXPECT_EQ(console.lines(),
                QStringList {QStringLiteral("Error fetching product: The answer is larger than %1 bytes.").arg(limit)});
        }
    }
}

TEST_F(OpenFoodFactsClientTest, ImageOverTheSizeLimitIsDropped)
{
    const qint64 limit = OpenFoodFactsClient::maxImageBytes;
    m_client.setTransferTimeout(std::chrono::seconds {5});
    for (const SizeCase &c : sizeCases) {
        SCOPED_TRACE(c.name);
        // The padded PNG is limit + c.size bytes, so a kept image can be compared with it by size.
        const QByteArray image = paddedPngBytes(limit + c.size);
        m_server.setAnswer("/images/huge.png", sizedAnswer(image, "image/png", c.sending, limit));
        ConsoleCapture console;
        const auto result = downloadImage(m_client, m_server.baseUrl().toString() + QStringLiteral("/images/huge.png"));
        ASSERT_TRUE(result.has_value()) << "the download did not start";
        if (c.kept) {
            // value_or turns a dropped image into an empty array, so the size check fails cleanly
            // instead of reading an empty optional.
            EXPECT_EQ(result->value_or(QByteArray()).size(), image.size());
            EXPECT_TRUE(console.lines().isEmpty());
        } else {
            EXPECT_FALSE(result->has_value());
            EXPECT_EQ(console.lines(),
                QStringList {
                    QStringLiteral("Error fetching image data: the image is larger than %1 bytes").arg(limit)});
        }
    }
}
