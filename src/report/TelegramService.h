#pragma once

#include "report/ReportSender.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <map>

class QNetworkAccessManager;
class QNetworkReply;

namespace ostrel {

/// Posts a message to one Telegram chat through the Bot API's sendMessage method, with the HTML parse mode;
/// the message is sent as given (the caller escapes and fits it). Accepted means an HTTP 200 answer, nothing
/// else.
///
/// The bot token is a secret: it appears in the request address and nowhere else, never in a console line,
/// a log message or an error text; the address is therefore never logged either. Without a token, a chat
/// identifier or a usable address nothing is sent and every message is answered "not configured".
///
/// Requests go through the application's one network access manager and run on its thread (the main
/// thread); completions arrive there. Each message is posted once: should the connection close before an answer,
/// Qt is kept from posting it again on its own. A transport failure writes the console line "Telegram API
/// error: " and a description: the transfer timeout is "timed out" and a failure after the request went out whole
/// (an answer begun or none) "answer broken off", both meaning the message may have arrived; any other (no
/// connection, a connection lost before the request went out whole) "unreachable". An HTTP answer other than 200
/// is "refused" with its status (and the wait a 429 asks for), without a console line, with a diagnostic in the
/// "ostrel.report.telegram" category.
class TelegramService : public ReportSender
{
    Q_OBJECT

public:
    /// A transfer that has not finished after this long fails.
    static constexpr std::chrono::milliseconds defaultTransferTimeout {60'000};

    /// `network` must outlive the requests this service starts; when it goes first, they are refused.
    /// `apiBaseUrl` is the Bot API's address (a path prefix is kept), e.g. https://api.telegram.org.
    TelegramService(
        QNetworkAccessManager *network, QUrl apiBaseUrl, QString botToken, QString chatId, QObject *parent = nullptr);
    /// Aborts the requests still running and refuses their messages.
    ~TelegramService() override;

    void send(const QString &text, Completion completion) override;

    /// Whether a token and a chat identifier are set and the address of sendMessage can be formed.
    [[nodiscard]] bool isConfigured() const override;

    /// How long a request started from now on may take before it fails (defaultTransferTimeout until set), as
    /// the map's clients take theirs.
    void setTransferTimeout(std::chrono::milliseconds timeout) { m_transferTimeout = timeout; }

private:
    struct Pending
    {
        QPointer<QNetworkReply> reply;
        Completion completion;
        /// Whether every byte of the request was handed to the connection.
        bool wentOutWhole = false;
    };

    /// The sendMessage address, or an invalid one when none can be formed.
    [[nodiscard]] QUrl sendMessageUrl() const;
    /// Answers a message later, on this object's thread, so no caller is called back from inside send().
    void finishLater(quint64 id, const Result &result);
    void handleReply(quint64 id, QNetworkReply *reply);
    /// Calls the completion of request `id` when it is still pending; later calls do nothing.
    void finish(quint64 id, const Result &result);
    /// `text` with the token written out of it, for anything that is logged.
    [[nodiscard]] QString withoutSecret(QString text) const;

    QPointer<QNetworkAccessManager> m_network;
    QUrl m_apiBaseUrl;
    QString m_botToken;
    QString m_chatId;
    std::chrono::milliseconds m_transferTimeout = defaultTransferTimeout;
    quint64 m_nextId = 0;
    std::map<quint64, Pending> m_pending;
};

} // namespace ostrel
