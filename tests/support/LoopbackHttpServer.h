#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QList>
#include <QPair>
#include <QUrl>

#include <vector>

namespace ostrel::test {

/// An HTTP server on 127.0.0.1 (a free port) for tests of the lookup: it
/// answers exact paths with canned answers, records every request it gets,
/// and can hold answers back until the test releases them, to play a slow
/// server. Unknown paths get 404. Serves the recorded Open Food Facts answers
/// on request, with their image addresses pointed at this server.
class LoopbackHttpServer : public QAbstractHttpServer
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        bool held = false; ///< kept back until releaseHeld()
        /// Sent with no Content-Length, the end marked by closing the
        /// connection, so the client learns the size only as bytes arrive.
        bool withoutLength = false;
        /// When not negative: the Content-Length claims this many bytes, only
        /// `body` is sent and the connection stays open, as a server that
        /// starts a huge download does.
        qint64 announcedLength = -1;
    };

    struct Request
    {
        QByteArray encodedPath;
        QList<QPair<QByteArray, QByteArray>> headers;
        QHttpServerRequest::Method method = QHttpServerRequest::Method::Unknown;
        QByteArray body;
        [[nodiscard]] QByteArray header(const QByteArray &name) const;
    };

    LoopbackHttpServer();

    /// http://127.0.0.1:<port>, without a trailing slash.
    [[nodiscard]] QUrl baseUrl() const { return m_baseUrl; }

    /// A loopback address on which nothing listens, for a refused connection: the port was free a moment ago.
    [[nodiscard]] static QUrl closedPortUrl();

    /// `encodedPath` as it appears on the request line, e.g. "/api/v0/product/1.json".
    void setAnswer(const QByteArray &encodedPath, Answer answer);

    /// Serves every answer in the shared fixtures folder under
    /// /api/v0/product/<code>.json; image addresses on the Open Food Facts
    /// image host are rewritten to this server (the images themselves are
    /// left for the test to set).
    void serveRecordedAnswers();
    /// One recorded answer, image addresses rewritten as above.
    [[nodiscard]] QByteArray recordedAnswer(const QString &code) const;

    [[nodiscard]] const QList<Request> &requests() const { return m_requests; }
    [[nodiscard]] int heldCount() const { return static_cast<int>(m_held.size()); }
    /// Sends every held answer now.
    void releaseHeld();

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    static void send(QHttpServerResponder &responder, const Answer &answer);
    static void sendRaw(QTcpSocket *socket, const Answer &answer);

    QUrl m_baseUrl;
    QHash<QByteArray, Answer> m_answers;
    QList<Request> m_requests;
    std::vector<std::pair<QHttpServerResponder, Answer>> m_held;
};

} // namespace ostrel::test
