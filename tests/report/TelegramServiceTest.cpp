#include "report/TelegramService.h"

#include "LogCapture.h"
#include "LoopbackHttpServer.h"
#include "PartialAnswerServer.h"
#include "RecordingReportSender.h"
#include "WaitUntil.h"
#include "platform/Console.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include <memory>
#include <optional>

using namespace ostrel;
using ostrel::test::LoopbackHttpServer;
using ostrel::test::waitUntil;

namespace {

// Made up, in the shape of a real one: ten digits, a colon and 35 letters and digits.
const QString botToken = QStringLiteral("4839201756:AAk3Jd9fQ2mZx7Lw1Vb8Nc4Ty6Hp0Rs5Ue2");
const QString chatId = QStringLiteral("7301948265");
const QByteArray sendMessagePath = "/bot" + botToken.toLatin1() + "/sendMessage";

using test::LogCapture;
using Result = ReportSender::Result;

class TelegramServiceTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The token is a secret: no line any test wrote, to the console or to the log, may carry it, in any
        // spelling an address could give it.
        const QStringList spellings
            = {botToken, QString::fromLatin1(QUrl::toPercentEncoding(botToken)), botToken.section(u':', 1)};
        QStringList written = m_console.lines() + LogCapture::lines();
        for (const QString &line : std::as_const(written)) {
            for (const QString &secret : spellings)
                EXPECT_FALSE(line.contains(secret)) << "a log line carries the bot token";
        }
    }

    std::unique_ptr<TelegramService> service(
        const QUrl &base, const QString &token = botToken, const QString &chat = chatId)
    {
        return std::make_unique<TelegramService>(&m_network, base, token, chat);
    }

    // Sends one message and waits for its answer; checks that the answer comes once and only after send()
    // returned.
    std::optional<Result> sendAndWait(TelegramService &sender, const QString &text)
    {
        int calls = 0;
        std::optional<Result> accepted;
        sender.send(text, [&](const Result &result) {
            ++calls;
            accepted = result;
        });
        EXPECT_EQ(calls, 0) << "answered from inside send()";
        EXPECT_TRUE(waitUntil([&] { return calls > 0; }));
        // Late duplicates would arrive by the event loop.
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, 1);
        return accepted;
    }

    LogCapture m_log;
    ConsoleCapture m_console;
    LoopbackHttpServer m_server;
    QNetworkAccessManager m_network;
};

TEST_F(TelegramServiceTest, PostsTheMessageAsJsonToSendMessage)
{
    m_server.setAnswer(sendMessagePath, {200, R"({"ok":true,"result":{"message_id":42}})"});
    auto sender = service(m_server.baseUrl());
    // Markup, quotation marks, a line break, characters beyond the basic plane, and more than the chat shows in
    // one message: the client sends whatever it is given, whole, with only JSON's own escaping.
    const QString text = QStringLiteral("<b>Oat &amp; \"Honey\"</b>\n\U0001F331 ") + QString(5000, u'x');

    EXPECT_EQ(sendAndWait(*sender, text), Result::accept());

    ASSERT_EQ(m_server.requests().size(), 1);
    const LoopbackHttpServer::Request &request = m_server.requests().constFirst();
    EXPECT_EQ(request.method, QHttpServerRequest::Method::Post);
    EXPECT_TRUE(request.encodedPath == sendMessagePath) << "unexpected request path";
    EXPECT_EQ(request.header("Content-Type"), "application/json");

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject body = document.object();
    EXPECT_EQ(body.keys(), (QStringList {"chat_id", "parse_mode", "text"}));
    // A string of digits, not a number: a number would lose nothing here, but the Bot API takes either and
    // chat identifiers can outgrow what JSON numbers carry exactly.
    ASSERT_TRUE(body.value("chat_id").isString());
    EXPECT_EQ(body.value("chat_id").toString(), chatId);
    EXPECT_EQ(body.value("parse_mode").toString(), QStringLiteral("HTML"));
    EXPECT_EQ(body.value("text").toString(), text);
    EXPECT_TRUE(m_console.lines().isEmpty());
}

// Every answer but a 200 is a refusal, with its status, so the user can be told what went wrong; a 429 carries
// the wait the service asks for.
TEST_F(TelegramServiceTest, OnlyAnHttp200CountsAsAccepted)
{
    struct Case
    {
        const char *name;
        LoopbackHttpServer::Answer answer;
        Result result;
        const char *logged; ///< a text the diagnostic must hold; null when nothing may be logged
    };
    const Case cases[] = {
        {"200", {200, R"({"ok":true,"result":{}})"}, Result::accept(), nullptr},
        {"201", {201, R"({"ok":true})"}, Result::refused(201), "HTTP 201"},
        {"204", {204, ""}, Result::refused(204), "HTTP 204"},
        {"400 chat not found", {400, R"({"ok":false,"error_code":400,"description":"Bad Request: chat not found"})"},
            Result::refused(400), "HTTP 400 Bad Request: chat not found"},
        {"401", {401, R"({"ok":false,"error_code":401,"description":"Unauthorized"})"}, Result::refused(401),
            "HTTP 401"},
        {"429 with retry_after",
            {429,
                R"({"ok":false,"error_code":429,"description":"Too Many Requests: retry after 7",)"
                R"("parameters":{"retry_after":7}})"},
            Result::refused(429, 7), "(retry after 7 s)"},
        {"429 without a hint", {429, R"({"ok":false,"error_code":429,"description":"Too Many Requests"})"},
            Result::refused(429), "HTTP 429 Too Many Requests"},
        {"429 with a hint that is none", {429, R"({"ok":false,"parameters":{"retry_after":-5}})"}, Result::refused(429),
            "HTTP 429"},
        // A wait in another refusal is not about waiting.
        {"400 with retry_after", {400, R"({"ok":false,"parameters":{"retry_after":9}})"}, Result::refused(400),
            "HTTP 400"},
        {"500 without a body", {500, "", "text/plain"}, Result::refused(500), "HTTP 500"},
        {"503 with a page", {503, "<html>down</html>", "text/html"}, Result::refused(503), "HTTP 503"},
        {"302 to elsewhere", {302, ""}, Result::refused(302), "HTTP 302"},
    };
    auto sender = service(m_server.baseUrl());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_server.setAnswer(sendMessagePath, c.answer);
        const int before = static_cast<int>(LogCapture::lines().size());

        const std::optional<Result> result = sendAndWait(*sender, QStringLiteral("report"));
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->kind, c.result.kind);
        EXPECT_EQ(result->httpStatus, c.result.httpStatus);
        EXPECT_EQ(result->retryAfterSeconds, c.result.retryAfterSeconds);

        // A refusal is no transport failure: the console stays quiet.
        EXPECT_TRUE(m_console.lines().isEmpty()) << m_console.lines().join('\n').toStdString();
        const QStringList logged = LogCapture::lines().mid(before);
        if (c.logged) {
            ASSERT_EQ(logged.size(), 1);
            EXPECT_TRUE(logged.constFirst().contains(QLatin1String(c.logged))) << logged.constFirst().toStdString();
        } else {
            EXPECT_TRUE(logged.isEmpty()) << logged.join('\n').toStdString();
        }
    }
    EXPECT_EQ(m_server.requests().size(), static_cast<qsizetype>(std::size(cases)));
}

// The service has the whole message and is only slow to say so: the answer tells this apart from a message
// that never got out, since sending it again may post it twice.
TEST_F(TelegramServiceTest, ASlowAnswerPastTheTimeoutIsNoProofOfLoss)
{
    m_server.setAnswer(sendMessagePath, {.status = 200, .body = R"({"ok":true})", .held = true});
    auto sender = service(m_server.baseUrl());
    sender->setTransferTimeout(std::chrono::milliseconds {150});
    const QString text = QStringLiteral("report \U0001F331 ") + QString(3000, u'x');

    EXPECT_EQ(sendAndWait(*sender, text), Result::timedOut());

    EXPECT_EQ(m_server.heldCount(), 1);
    ASSERT_EQ(m_server.requests().size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(m_server.requests().constFirst().body).object().value("text").toString(), text)
        << "the service did not get the message whole";
    EXPECT_EQ(m_console.lines(), QStringList {QStringLiteral("Telegram API error: The request timed out.")});
    // The answer stays held: the client has closed its connection, and the server may no longer have a socket to
    // write it to.
}

// The service took the whole message, and an answer never came whole: the connection closed without one or in its
// middle, or stalled until the client stopped waiting. Whether the message arrived is unknown (a 200 even says it
// did), so none is told apart as lost, which would have the user post it twice; a refusal stays a refusal
// however its answer ends. Nor is the message posted again behind the user's back, as Qt would on its own when
// the connection closes before any answer.
TEST_F(TelegramServiceTest, AnAnswerThatNeverComesWholeIsNoProofOfLoss)
{
    using Then = test::PartialAnswerServer::Then;
    using namespace std::chrono_literals;
    struct Case
    {
        const char *name;
        test::PartialAnswerServer::Answer answer;
        std::chrono::milliseconds timeout;
        Result result;
        bool transportError; ///< whether the console says "Telegram API error: "
    };
    const Case cases[] = {
        {"no answer, the connection closed", test::PartialAnswerServer::Answer::none(),
            TelegramService::defaultTransferTimeout, Result::answerBrokenOff(), true},
        {"a 200 closed in the middle of its body", {200, R"({"ok":true,"res)", 64, Then::Close},
            TelegramService::defaultTransferTimeout, Result::answerBrokenOff(), true},
        {"a 200 closed before its body", {200, "", 64, Then::Close}, TelegramService::defaultTransferTimeout,
            Result::answerBrokenOff(), true},
        {"a 200 stalled in the middle of its body", {200, R"({"ok":true,"res)", 64, Then::Hold}, 500ms,
            Result::timedOut(), true},
        {"a 500 closed in the middle of its body", {500, R"({"ok":false,"des)", 64, Then::Close},
            TelegramService::defaultTransferTimeout, Result::refused(500), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::PartialAnswerServer server;
        server.setAnswer(c.answer);
        auto sender = service(server.baseUrl());
        sender->setTransferTimeout(c.timeout);
        const QString text = QStringLiteral("report \U0001F331 ") + QString(3000, u'x');
        const qsizetype before = m_console.lines().size();

        EXPECT_EQ(sendAndWait(*sender, text), c.result);

        // The service had the message whole, once: nothing was sent again behind the user's back.
        ASSERT_EQ(server.bodies().size(), 1);
        EXPECT_TRUE(server.paths().constFirst() == sendMessagePath) << "unexpected request path";
        EXPECT_EQ(QJsonDocument::fromJson(server.bodies().constFirst()).object().value("text").toString(), text);
        const QStringList lines = m_console.lines().mid(before);
        if (c.transportError) {
            ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
            EXPECT_TRUE(lines.constFirst().startsWith(QLatin1String("Telegram API error: ")))
                << lines.constFirst().toStdString();
            EXPECT_GT(lines.constFirst().size(), QLatin1String("Telegram API error: ").size());
        } else {
            EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
        }
    }
}

// The message did not go out whole: the connection was refused, or the server closed it before reading the
// request, a message too large for the connection's buffers to have taken meanwhile. It was not sent, and
// sending it again posts it once.
TEST_F(TelegramServiceTest, AMessageThatDidNotGoOutWholeIsNotSent)
{
    test::PartialAnswerServer closing;
    closing.setClosesOnArrival(true);
    struct Case
    {
        const char *name;
        QUrl base;
        QString text;
        std::optional<QString> consoleLine; ///< when the reason is known exactly
    };
    const Case cases[] = {
        {"connection refused", LoopbackHttpServer::closedPortUrl(), QStringLiteral("report"),
            QStringLiteral("Telegram API error: Connection refused")},
        // Far more than the socket buffers of both ends take in before the server's close is seen.
        {"closed before the request was read", closing.baseUrl(), QString(16 << 20, u'x'), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto sender = service(c.base);
        const qsizetype before = m_console.lines().size();

        EXPECT_EQ(sendAndWait(*sender, c.text), Result::unreachable());

        const QStringList lines = m_console.lines().mid(before);
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        if (c.consoleLine)
            EXPECT_EQ(lines.constFirst(), *c.consoleLine);
        else
            EXPECT_TRUE(lines.constFirst().startsWith(QLatin1String("Telegram API error: ")));
    }
    EXPECT_TRUE(closing.bodies().isEmpty());
}

// A build without a token, a chat or a usable address says so before anything is written, and answers every
// message "not configured" without a request.
TEST_F(TelegramServiceTest, WithoutCredentialsOrAddressNothingIsSent)
{
    struct Case
    {
        const char *name;
        QUrl base;
        QString token;
        QString chat;
    };
    const Case cases[] = {
        {"no token", m_server.baseUrl(), QString(), chatId},
        {"no chat", m_server.baseUrl(), botToken, QString()},
        {"neither", m_server.baseUrl(), QString(), QString()},
        {"not a web address", QUrl(QStringLiteral("ftp://127.0.0.1")), botToken, chatId},
        {"no address", QUrl(), botToken, chatId},
    };
    m_server.setAnswer(sendMessagePath, {200, R"({"ok":true})"});
    EXPECT_TRUE(service(m_server.baseUrl())->isConfigured());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto sender = service(c.base, c.token, c.chat);

        EXPECT_FALSE(sender->isConfigured());
        EXPECT_FALSE(sender->property("configured").toBool());
        EXPECT_EQ(sendAndWait(*sender, QStringLiteral("report")), Result::notConfigured());
    }
    EXPECT_TRUE(m_server.requests().isEmpty());
    EXPECT_TRUE(m_console.lines().isEmpty());
}

TEST_F(TelegramServiceTest, DestroyingTheServiceRefusesWhatIsStillUnderway)
{
    m_server.setAnswer(sendMessagePath, {.status = 200, .body = R"({"ok":true})", .held = true});
    auto sender = service(m_server.baseUrl());
    QList<Result> answers;
    sender->send(QStringLiteral("first"), [&](const Result &result) { answers.append(result); });
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    // Refused before the event loop runs again: the destruction must answer it too.
    auto unconfigured = service(m_server.baseUrl(), QString());
    unconfigured->send(QStringLiteral("second"), [&](const Result &result) { answers.append(result); });

    sender.reset();
    unconfigured.reset();

    EXPECT_EQ(answers, (QList<Result> {Result::abandoned(), Result::abandoned()}));
    m_server.releaseHeld();
    QCoreApplication::processEvents();
    EXPECT_EQ(answers.size(), 2);
    // The service aborted the request itself: that is no timeout to report.
    EXPECT_TRUE(m_console.lines().isEmpty());
}

} // namespace
