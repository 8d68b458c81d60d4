#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace ostrel::test {

/// A Bot API on loopback whose answer never comes whole: it reads a request, then writes the status line and a
/// Content-Length longer than the part of the body it writes, and either closes the connection (a server or a
/// link failing in the middle of the answer) or keeps it open without another byte (a server that stalls).
/// The request was taken whole before the answer began, as the real service takes it. It can also close without
/// a byte of answer once the request is in, or close each connection as it comes, before reading anything.
class PartialAnswerServer
{
public:
    enum class Then
    {
        Close,
        Hold,
    };

    struct Answer
    {
        int status = 200;
        /// What is written of the body; the headers announce `announcedLength` bytes.
        QByteArray body;
        qint64 announcedLength = 0;
        Then then = Then::Close;
        /// False: no byte of an answer, the connection closed once the request is in whole.
        bool answered = true;

        /// No answer at all.
        [[nodiscard]] static Answer none()
        {
            Answer answer;
            answer.answered = false;
            return answer;
        }
    };

    PartialAnswerServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // The sockets are the server's children and go with it.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                if (m_closesOnArrival) {
                    socket->abort();
                    continue;
                }
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
            }
        });
    }

    /// http://127.0.0.1:<port>, without a trailing slash.
    [[nodiscard]] QUrl baseUrl() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
    }

    void setAnswer(const Answer &answer) { m_answer = answer; }
    /// Closes every connection as soon as it comes, before reading a byte of its request.
    void setClosesOnArrival(bool closes) { m_closesOnArrival = closes; }

    /// The request bodies taken whole, in order.
    [[nodiscard]] const QList<QByteArray> &bodies() const { return m_bodies; }
    /// The request paths, in order (they hold the bot token: compare them, never print them).
    [[nodiscard]] const QList<QByteArray> &paths() const { return m_paths; }

private:
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        qint64 contentLength = 0;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        for (const QByteArray &line : lines) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0)
                contentLength = line.mid(colon + 1).trimmed().toLongLong();
        }
        const qsizetype bodyStart = headEnd + 4;
        if (buffer.size() - bodyStart < contentLength)
            return;
        const QByteArray requestLine = lines.value(0).trimmed();
        m_paths.append(requestLine.split(' ').value(1));
        m_bodies.append(buffer.mid(bodyStart, contentLength));
        buffer.clear();

        if (!m_answer.answered) {
            socket->disconnectFromHost();
            return;
        }
        socket->write("HTTP/1.1 " + QByteArray::number(m_answer.status) + " OK\r\nContent-Type: application/json\r\n"
            + "Content-Length: " + QByteArray::number(m_answer.announcedLength) + "\r\n\r\n" + m_answer.body);
        socket->flush();
        if (m_answer.then == Then::Close)
            socket->disconnectFromHost();
    }

    QTcpServer m_server;
    Answer m_answer;
    bool m_closesOnArrival = false;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QByteArray> m_bodies;
    QList<QByteArray> m_paths;
};

} // namespace ostrel::test
