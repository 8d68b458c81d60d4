/*
 * Serves canned answers looked up by exact encoded path. handleRequest records every request
 * first, then dispatches it. An unknown path returns false, so missingHandler sends a 404. Answers
 * marked withoutLength or with an announced length are written straight to the socket. All other
 * answers go through a responder, either at once or kept in m_held until releaseHeld.
 */
#include "LoopbackHttpServer.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QTcpServer>
#include <QTcpSocket>

namespace ostrel::test {

QByteArray LoopbackHttpServer::Request::header(const QByteArray &name) const
{
    // The name comparison ignores case, and the first matching header wins. An absent header
    // yields an empty array.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

// Port 0 lets the system pick a free port. Closing the probe frees that port again, so nothing
// listens on it until something else takes it.
QUrl LoopbackHttpServer::closedPortUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

LoopbackHttpServer::LoopbackHttpServer()
{
    const quint16 port = listen(QHostAddress::LocalHost, 0);
    m_baseUrl = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

void LoopbackHttpServer::setAnswer(const QByteArray &encodedPath, Answer answer)
{
    // Setting an answer for a path that already has one replaces it.
    m_answers.insert(encodedPath, std::move(answer));
}

QByteArray LoopbackHttpServer::recordedAnswer(const QString &code) const
{
    QFile file(QStringLiteral(OSTREL_FIXTURES_DIR "/off/") + code + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QByteArray body = file.readAll();
    body.replace("https://static.openfoodfacts.org", m_baseUrl.toEncoded());
    return body;
}

void LoopbackHttpServer::serveRecordedAnswers()
{
    const QDir dir(QStringLiteral(OSTREL_FIXTURES_DIR "/off"));
    for (const QString &file : dir.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        // chopped(5) drops ".json", so "123.json" gives the code "123".
        const QString code = file.chopped(5);
        setAnswer("/api/v0/product/" + code.toLatin1() + ".json", Answer {200, recordedAnswer(code)});
    }
}

void LoopbackHttpServer::releaseHeld()
{
    // The list is taken and emptied before sending, so each held answer goes out once.
    auto held = std::move(m_held);
    m_held.clear();
    for (auto &[responder, answer] : held) {
        send(responder, answer);
    }
}

bool LoopbackHttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // The path excludes the query, so "/a?x=1" looks up the answer for "/a".
    const QByteArray path = request.url().path(QUrl::FullyEncoded).toLatin1();
    m_requests.append(Request {path, request.headers(), request.method(), request.body()});
    const auto found = m_answers.constFind(path);
    if (found == m_answers.constEnd()) {
        return false; // missingHandler answers 404
    }
    // Raw answers skip the held check, so they are always sent at once.
    if (found->withoutLength || found->announcedLength >= 0) {
        sendRaw(socket, *found);
        return true;
    }
    QHttpServerResponder responder = makeResponder(request, socket);
    if (found->held) {
        m_held.emplace_back(std::move(responder), *found);
    } else {
        send(responder, *found);
    }
    return true;
}

void LoopbackHttpServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    send(responder, Answer {404, "{\"status\": 0}"});
}

void LoopbackHttpServer::send(QHttpServerResponder &responder, const Answer &answer)
{
    responder.write(answer.body, answer.contentType, static_cast<QHttpServerResponder::StatusCode>(answer.status));
}

void LoopbackHttpServer::sendRaw(QTcpSocket *socket, const Answer &answer)
{
    // The reason phrase is "OK" whatever the status number is.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " OK\r\nContent-Type: " + answer.contentType;
    if (answer.announcedLength >= 0) {
        head += "\r\nContent-Length: " + QByteArray::number(answer.announcedLength);
    } else {
        head += "\r\nConnection: close";
    }
    socket->write(head + "\r\n\r\n" + answer.body);
    // With an announced length the connection stays open, and the client waits for bytes that
    // never come. Without a length, closing the connection marks the end of the body.
    if (answer.announcedLength < 0) {
        socket->disconnectFromHost();
    }
}

} // namespace ostrel::test
